// Capture of what other programs copy and pasting into other programs, on a
// real X server with xclip, a Qt line edit and a GTK entry (zenity).
#include "clipsheaf/capture/clipboard_watcher.h"
#include "clipsheaf/paste/desktop_paste.h"
#include "clipsheaf/ui/config_tree_model.h"
#include "clipsheaf/ui/frm_bmp_view.h"
#include "clipsheaf/tests/window_fixture.h"
#include "platform/testing/dialog_responder.h"
#include "platform/x11/window_focus.h"

#include <QBuffer>
#include <QClipboard>
#include <QVBoxLayout>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

using namespace clipsheaf;
using namespace clipsheaf::testing;

namespace {
// Tests run against the X server; without one there is nothing to drive.
bool onX()
{
    // Qt names its X11 backend "xcb", so under Wayland or an offscreen platform SetUp skips every
    // test of the fixture before any window is made.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// xclip owning the clipboard with the given data until it is ended.
struct Copied {
    QProcess xclip;
    // Without a type xclip offers the data as plain text; with one, such as "text/uri-list" or
    // "image/png", it offers only that target, which lets the tests pick which capture path is
    // taken. -quiet keeps xclip in the foreground, so the QProcess stays attached until the
    // destructor kills it.
    Copied(const QByteArray &data, const QString &type = QString())
    {
        QStringList args {"-quiet", "-selection", "clipboard", "-i"};
        if (!type.isEmpty())
            args += {"-t", type};
        xclip.start("xclip", args);
        xclip.waitForStarted();
        xclip.write(data);
        // Closing stdin ends xclip's input; only then does it take the clipboard with everything
        // written, so capture is triggered after this line and not before.
        xclip.closeWriteChannel();
    }
    ~Copied()
    {
        // Killing xclip gives up the selection, so the tests close each Copied block only after
        // waitFor has seen the item, and never read the clipboard from xclip afterwards.
        xclip.kill();
        xclip.waitForFinished();
    }
};

QByteArray clipboardAsSeenByOthers()
{
    QProcess p;
    p.start("xclip", {"-o", "-selection", "clipboard"});
    // Another program asks us for the text: answer while waiting.
    waitFor([&] { return p.state() == QProcess::NotRunning || p.waitForFinished(1); }, 5000);
    // On timeout this is whatever xclip printed so far, possibly empty, and the comparison in the
    // test fails instead of hanging.
    return p.readAllStandardOutput();
}

// Texts with accented letters, symbols and characters the US layout has no key for.
const QString kHard = QStringLiteral("Grüße $ ; \" ~ € ł ✓ end");

// Starts from a captured text item of category "C" and sets how it is pasted and what is sent
// after it; action None with count 0 is a plain paste.
TItemRec item(const QString &text, std::uint8_t method, ItemAction action = ItemAction::None, int count = 0)
{
    TItemRec i = capturedTextItem(text, QStringLiteral("C"));
    i.PasteMethod = method;
    i.Action = action;
    i.RepeatCount = count;
    return i;
}

struct CapturePaste : ::testing::Test {
    WindowFixture fixture;
    std::unique_ptr<TfrmConfig> window;

    void SetUp() override
    {
        if (!onX())
            GTEST_SKIP() << "needs an X server";
        // Runs only on X, so the window and its clipboard watcher exist only when the server can
        // deliver changes to them.
        window = fixture.window();
    }
    // Counts the entries of the current category's list, which the capture adds to while the tests
    // poll it.
    int currentCount() const { return int(window->list().currentList().size()); }
    // The newest item sits at the front of the current list; callers only use this after a wait
    // has seen at least one item.
    const TItemRec &newest() const { return *window->list().currentList().front().item; }
};

// A line edit of this process, active and focused, as the paste target.
std::unique_ptr<QLineEdit> activeEdit()
{
    auto edit = std::make_unique<QLineEdit>();
    edit->resize(400, 30);
    edit->show();
    // EXPECT rather than ASSERT, since ASSERT cannot return a value from this helper; a failure is
    // still recorded and the test goes on with the unfocused edit.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(edit.get()));
    platform::WindowFocus::activate(edit->winId());
    // Activation through the window manager is asynchronous, so the paste target is only taken
    // once the edit's window is reported active.
    EXPECT_TRUE(waitFor([&] { return platform::WindowFocus::activeWindow() == edit->winId(); }, 5000));
    return edit;
}
} // namespace

TEST_F(CapturePaste, TextsFileListsAndPicturesCopiedElsewhereBecomeItemsInTheSavedFile)
{
    {
        // The block scope ends xclip only after the item is seen; killing it earlier could lose
        // the data before the watcher reads it.
        Copied text("first line\nsecond line");
        ASSERT_TRUE(waitFor([&] { return currentCount() == 1; }));
    }
    // The LF copied by xclip is stored as CRLF, and the alias is the first line followed by "...".
    EXPECT_EQ(newest().Text, QStringLiteral("first line\r\nsecond line"));
    EXPECT_EQ(newest().Alias, QStringLiteral("first line..."));
    {
        Copied files("file:///tmp/one.txt\r\nfile:///tmp/two%20words.txt\r\n", "text/uri-list");
        ASSERT_TRUE(waitFor([&] { return currentCount() == 2; }));
    }
    EXPECT_EQ(newest().Text, QStringLiteral("/tmp/one.txt\r\n/tmp/two words.txt"));
    {
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        // Offered only as image/png with no text target, the copy can be taken only as a picture,
        // named by its 7 x 5 size.
        Copied image(png, "image/png");
        ASSERT_TRUE(waitFor([&] { return currentCount() == 3; }));
    }
    EXPECT_EQ(newest().Alias, QStringLiteral("Image: 7 x 5"));
    // Writes to the fixture's data file, read back below as raw bytes.
    ASSERT_TRUE(window->saveData());
    QFile file(fixture.dataFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // In the saved file each text is followed by CRLF, so a match on the text plus CRLF shows the
    // whole text was written.
    EXPECT_TRUE(saved.contains("first line\r\nsecond line\r\n"));
    EXPECT_TRUE(saved.contains("/tmp/one.txt\r\n/tmp/two words.txt\r\n"));
    EXPECT_TRUE(saved.contains("Image: 7 x 5\r\n"));
}

TEST_F(CapturePaste, CopyItemPutsTheTextBackWithLinuxBreaksAndIsNotCapturedBack)
{
    {
        Copied text("alpha\nbeta");
        ASSERT_TRUE(waitFor([&] { return currentCount() == 1; }));
    }
    {
        Copied other("other");
        ASSERT_TRUE(waitFor([&] { return currentCount() == 2; }));
    }
    // Index 1 is the older entry, "alpha\nbeta", since the newest, "other", is at index 0.
    window->copyItem(1);
    // The stored CRLF goes back to the clipboard as LF.
    EXPECT_EQ(clipboardAsSeenByOthers(), QByteArray("alpha\nbeta"));
    // Capture goes on afterwards; changes arrive in order, so once the next
    // copy is an item our own write would have been one before it.
    Copied next("gamma");
    ASSERT_TRUE(waitFor([&] { return newest().Text == "gamma"; }));
    // Three items, not four, show the write by copyItem was not captured as a new one.
    EXPECT_EQ(currentCount(), 3);
}

TEST_F(CapturePaste, ThePictureCopiedInTheImageEditorIsNotCapturedBack)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The picture is added straight to the model, not through the clipboard, so the only later
    // clipboard picture is the one the editor copies.
    window->model()->addItem(capturedImageItem(picture, QStringLiteral("C")), false);
    const int before = currentCount();
    ASSERT_TRUE(newest().isImage());

    // Cropped first: a copy of the item's own picture would be a duplicate.
    platform::testing::DialogResponder dialogs;
    // The responder runs this callback on the image editor once editImageItem opens it, so the
    // test does not block on the modal dialog.
    dialogs.then<TfrmBmpView>([](TfrmBmpView *view) {
        // Corners (30,25) and (10,5) give a 20 x 20 region, the size awaited below; it differs
        // from the item's 40 x 30 picture.
        view->crop(QPoint(30, 25), QPoint(10, 5));
        view->action("mnuCopy")->trigger();
        view->action("mnuClose")->trigger();
    });
    ASSERT_GE(window->list().currentCategory(), 0);
    window->editImageItem(window->list().currentCategory(), 0);
    // Waiting for a 20 x 20 clipboard picture proves the editor's copy has reached the clipboard
    // before the next copy starts.
    ASSERT_TRUE(waitFor([] { return QGuiApplication::clipboard()->image().size() == QSize(20, 20); }));

    Copied next("after the picture");
    ASSERT_TRUE(waitFor([&] { return newest().Text == "after the picture"; }));
    // One more item only: "after the picture" was captured, the editor's copy was not.
    EXPECT_EQ(currentCount(), before + 1);
}

TEST_F(CapturePaste, EveryMethodDeliversTheTextExactlyIntoAQtLineEdit)
{
    for (const std::uint8_t method : {PasteCtrlV, PasteKeystrokes, PasteInsert}) {
        // Tags each failure with the numeric paste method, since the same assertions run three
        // times.
        SCOPED_TRACE(int(method));
        // A new, empty edit per method, so the check compares only what this paste typed.
        auto edit = activeEdit();
        DesktopPaste &paste = window->desktopPaste();
        // The target is the focused window at this moment, taken before pasting, as the paste is
        // directed at it.
        const PasteTarget target = paste.targetNow();
        const TItemRec i = item(kHard, method);
        paste.pasteItems({&i}, target);
        // Prints what the edit actually holds on failure, to show which characters a method lost.
        EXPECT_TRUE(waitFor([&] { return edit->text() == kHard; }, 5000)) << edit->text().toStdString();
    }
}

TEST_F(CapturePaste, CapsLockOnBeforeKeystrokesIsOnAfterAndTheCaseIsRight)
{
    auto edit = activeEdit();
    DesktopPaste &paste = window->desktopPaste();
    platform::DesktopInput &input = paste.input();
    // Starts from Caps Lock off, so the single key press below switches it on.
    ASSERT_FALSE(input.capsLockOn());
    input.pressKey(Qt::Key_CapsLock);
    ASSERT_TRUE(input.capsLockOn());
    const TItemRec i = item(QStringLiteral("MiXeD case"), PasteKeystrokes);
    paste.pasteItems({&i}, paste.targetNow());
    // With Caps Lock on, the keystroke method must still produce the exact mixed case.
    EXPECT_TRUE(waitFor([&] { return edit->text() == QStringLiteral("MiXeD case"); }, 5000))
        << edit->text().toStdString();
    // The paste leaves Caps Lock as it found it; the press after this turns it off again for later
    // tests.
    EXPECT_TRUE(input.capsLockOn());
    input.pressKey(Qt::Key_CapsLock);
}

TEST_F(CapturePaste, TabAfterPasteMovesThroughAFormOfFields)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    QLineEdit *fields[3];
    for (auto &f : fields)
        layout->addWidget(f = new QLineEdit);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    platform::WindowFocus::activate(form.winId());
    // Activating the window alone does not say which field receives keys; focus is set on the
    // first and awaited.
    fields[0]->setFocus();
    ASSERT_TRUE(waitFor([&] { return fields[0]->hasFocus(); }, 5000));
    DesktopPaste &paste = window->desktopPaste();
    // Keystrokes then one Tab, Ctrl+V then one Tab, keystrokes with nothing after: each Tab must
    // move focus to the next field before the next item is pasted.
    const TItemRec a = item(QStringLiteral("one"), PasteKeystrokes, ItemAction::Tab, 1);
    const TItemRec b = item(QStringLiteral("two"), PasteCtrlV, ItemAction::Tab, 1);
    const TItemRec c = item(QStringLiteral("three"), PasteKeystrokes);
    paste.pasteItems({&a, &b, &c}, paste.targetNow());
    // Items are pasted in order, so once the last field holds its text the earlier fields are
    // complete and are checked without waiting.
    EXPECT_TRUE(waitFor([&] { return fields[2]->text() == QStringLiteral("three"); }, 5000));
    EXPECT_EQ(fields[0]->text(), QStringLiteral("one"));
    EXPECT_EQ(fields[1]->text(), QStringLiteral("two"));
}

TEST_F(CapturePaste, EveryMethodDeliversTheTextExactlyIntoAGtkEntry)
{
    if (QStandardPaths::findExecutable("zenity").isEmpty())
        GTEST_SKIP() << "zenity is not installed";
    for (const std::uint8_t method : {PasteCtrlV, PasteKeystrokes, PasteInsert}) {
        SCOPED_TRACE(int(method));
        QProcess zenity;
        // The title is how the loop below recognises the zenity window among the active ones.
        zenity.start("zenity", {"--entry", "--title", "paste target"});
        DesktopPaste &paste = window->desktopPaste();
        platform::DesktopInput &input = paste.input();
        // The entry is ready once its window is the active one and has taken
        // the keyboard focus, which comes a moment after it is mapped.
        ASSERT_TRUE(waitFor(
            [&] {
                QProcess search;
                // xdotool reports the name of the active window; until it is zenity's, the window
                // manager has not activated the entry.
                search.start("xdotool", {"getactivewindow", "getwindowname"});
                search.waitForFinished();
                if (search.readAllStandardOutput().trimmed() != "paste target")
                    return false;
                const platform::DesktopInput::WindowId active = input.activeWindow();
                // Active alone is not enough: the focused window must also belong to that
                // top-level, or the keys could reach the wrong place.
                return active != 0 && input.topLevelOf(input.focusedWindow()) == active;
            },
            10000));
        const PasteTarget target = paste.targetNow();
        // Both checks stop the paste if the target was not resolved to a real window.
        ASSERT_NE(target.window, 0u);
        ASSERT_NE(input.topLevelOf(target.window), 0u);
        // Enter after the paste is zenity's OK: it prints what the entry holds.
        const TItemRec i = item(kHard, method, ItemAction::Enter, 1);
        paste.pasteItems({&i}, target);
        ASSERT_TRUE(
            waitFor([&] { return zenity.state() == QProcess::NotRunning || zenity.waitForFinished(1); }, 10000));
        // zenity ends its output with a newline, removed by trimmed before the exact comparison.
        EXPECT_EQ(QString::fromUtf8(zenity.readAllStandardOutput()).trimmed(), kHard);
    }
}
