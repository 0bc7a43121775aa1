// The paste run over a recording desktop: order, waits, methods, actions
// after the paste, Escape and Caps Lock, with no X server.
#include "clipsheaf/paste/paste_run.h"
#include "platform/testing/recording_desktop_input.h"

#include <gtest/gtest.h>

using namespace clipsheaf;
using platform::testing::RecordingDesktopInput;

namespace {
// kTop is the top-level window and kEdit a control inside it; the fixture maps one to the other.
constexpr unsigned long kTop = 100;
constexpr unsigned long kEdit = 101;

// Writes its clipboard and waits into the desktop's log, so one list shows
// the whole run in order.
class RecordingHost : public PasteRunHost {
public:
    explicit RecordingHost(RecordingDesktopInput &input) : m_input(input) { }
    // The last text written to the clipboard, for checks after the run ends.
    QString clipboardText;
    int images = 0;
    // An optional hook that receives each wait's length, so a test can press Escape at a chosen
    // wait.
    std::function<void(int)> duringWait;

    void putTextOnClipboard(const QString &text) override
    {
        clipboardText = text;
        m_input.log += QStringLiteral("clipboard ") + text;
    }
    void putImageOnClipboard(const QImage &picture) override
    {
        ++images;
        m_input.log += QStringLiteral("clipboard image %1x%2").arg(picture.width()).arg(picture.height());
    }
    void wait(int ms) override
    {
        m_input.log += QStringLiteral("wait %1").arg(ms);
        if (duringWait)
            duringWait(ms);
    }
    void hideQuickList() override { m_input.log += QStringLiteral("hide list"); }
    void closeQuickList() override { m_input.log += QStringLiteral("close list"); }

private:
    RecordingDesktopInput &m_input;
};

// Builds a text item in category "C". By default it is pasted with Ctrl+V and takes no action
// afterwards. The remaining parameters set the repeat count and the extra text used by the
// ExtraText action.
TItemRec textItem(const QString &text, std::uint8_t method = PasteCtrlV, ItemAction action = ItemAction::None,
                  int count = 0, const QString &extra = QString())
{
    TItemRec item = capturedTextItem(text, QStringLiteral("C"));
    item.PasteMethod = method;
    item.Action = action;
    item.RepeatCount = count;
    item.ExtraText = extra;
    return item;
}

struct PasteRunTest : ::testing::Test {
    RecordingDesktopInput input;
    RecordingHost host {input};
    // The run and the host share the recording input, and the host logs into input.log, so
    // clipboard writes, waits and key events land in one ordered log.
    PasteRun run {input, host};

    PasteRunTest()
    {
        // Starts each test with the edit control focused inside an active top-level window.
        input.topLevels[kEdit] = kTop;
        input.focused = kEdit;
        input.active = kTop;
    }
    // The default target is the edit control with no saved selection.
    void paste(const std::vector<const TItemRec *> &items, PasteOptions options = {},
               PasteTarget target = PasteTarget {kEdit, {}})
    {
        run.run(items, target, options);
    }
    // The log from the first clipboard write on, without the per-character waits.
    QStringList afterStart() const
    {
        QStringList out;
        bool started = false;
        // started latches at the first clipboard line, and everything logged from then on is kept
        // except the one-millisecond per-character pauses and the typing-finished markers.
        for (const QString &line : input.log) {
            started = started || line.startsWith(QStringLiteral("clipboard"));
            if (started && line != QStringLiteral("wait 1") && line != QStringLiteral("finish typing"))
                out += line;
        }
        return out;
    }
};
} // namespace

TEST_F(PasteRunTest, ItemsArePastedInPickOrderWithTheWaitsBetweenThem)
{
    const TItemRec a = textItem("a"), b = textItem("b"), c = textItem("c");
    // Items go in the order given: c, a, b. Each item gets a clipboard write, a 100 ms wait,
    // Ctrl+V and a 75 ms wait. There is a further 200 ms between items, and after the last one
    // Escape is released and the list closed.
    paste({&c, &a, &b});
    const QStringList expected {"clipboard c", "wait 100",    "key Ctrl+V",     "wait 75",
                                "wait 200",    "clipboard a", "wait 100",       "key Ctrl+V",
                                "wait 75",     "wait 200",    "clipboard b",    "wait 100",
                                "key Ctrl+V",  "wait 75",     "release escape", "close list"};
    EXPECT_EQ(afterStart(), expected);
    // Before the first clipboard write, the run hides the list, raises window 100, focuses control
    // 101 and grabs Escape; the grab must be gone when the run ends.
    EXPECT_EQ(input.log.mid(0, 4), (QStringList {"hide list", "foreground 100", "focus 101", "grab escape"}));
    EXPECT_FALSE(input.escapeGrabbed());
}

TEST_F(PasteRunTest, WithPastingOffOnlyTheFirstPickGoesToTheClipboard)
{
    const TItemRec a = textItem("a"), b = textItem("b"), c = textItem("c");
    PasteOptions options;
    options.paste = false;
    paste({&b, &a, &c}, options);
    // With pasting off, only the first pick, b, reaches the clipboard; no key is sent and a and c
    // are never written.
    EXPECT_EQ(afterStart(), (QStringList {"clipboard b", "release escape", "close list"}));
}

TEST_F(PasteRunTest, LineBreaksTypeEnterOnceAndLeaveTheClipboardWithLinuxBreaks)
{
    // For keystrokes, each CRLF is typed as a single Enter (two breaks give two "type Enter"), and
    // the clipboard also gets LF breaks.
    const TItemRec item = textItem("one\r\ntwo\r\n", PasteKeystrokes);
    paste({&item});
    EXPECT_EQ(input.typed, QStringLiteral("one\ntwo\n"));
    EXPECT_EQ(host.clipboardText, QStringLiteral("one\ntwo\n"));
    EXPECT_EQ(input.log.filter(QStringLiteral("type Enter")).size(), 2);
}

TEST_F(PasteRunTest, EveryCharacterIsTypedWithAPauseBeforeIt)
{
    // Eight code points, one of them outside the Basic Multilingual Plane and so two UTF-16 units,
    // make a nine-unit QString. Pauses are counted with toUcs4, so 8 pauses are expected, not 9.
    const QString text = QStringLiteral("é$;\"~€𝄞x");
    const TItemRec item = textItem(text, PasteKeystrokes);
    paste({&item});
    EXPECT_EQ(input.typed, text);
    EXPECT_EQ(input.log.count(QStringLiteral("wait 1")), int(text.toUcs4().size()));
}

TEST_F(PasteRunTest, CapsLockIsOffWhileTypingAndOnAgainAfterwardsAlsoWhenStopped)
{
    for (const bool stopEarly : {false, true}) {
        SCOPED_TRACE(stopEarly);
        // Caps Lock is switched on before each round and must be on again after it. This holds in
        // the second round too, where Escape stops typing after two characters.
        input.caps = true;
        input.typed.clear();
        input.afterCharacter = [&](int) {
            if (stopEarly && input.typed.size() == 2)
                input.pressEscape();
        };
        const TItemRec item = textItem("AbC", PasteKeystrokes);
        paste({&item});
        EXPECT_EQ(input.typed, stopEarly ? QStringLiteral("Ab") : QStringLiteral("AbC"));
        EXPECT_TRUE(input.caps);
    }
}

TEST_F(PasteRunTest, EscapeDuringTypingStopsAtTheNextCharacterAndSkipsTheRest)
{
    // Fifty characters with Tab twice, and Escape after the tenth character. Typing stops there,
    // no Tab is sent, the second and third items never reach the clipboard, and the list is still
    // closed last.
    const TItemRec first = textItem(QString(50, QLatin1Char('x')), PasteKeystrokes, ItemAction::Tab, 2);
    const TItemRec second = textItem("second"), third = textItem("third");
    input.afterCharacter = [&](int n) {
        if (n == 10)
            input.pressEscape();
    };
    paste({&first, &second, &third});
    EXPECT_EQ(input.typed, QString(10, QLatin1Char('x')));
    EXPECT_EQ(input.log.filter(QStringLiteral("clipboard")).size(), 1);
    EXPECT_TRUE(input.log.filter(QStringLiteral("key Tab")).isEmpty());
    EXPECT_EQ(input.log.last(), QStringLiteral("close list"));
}

TEST_F(PasteRunTest, EscapeDuringAWaitAfterTheFirstItemEndsTheRun)
{
    const TItemRec a = textItem("a"), b = textItem("b"), c = textItem("c");
    // Escape is pressed during the wait that follows the first paste, so b and c are never written
    // to the clipboard.
    host.duringWait = [&](int ms) {
        if (ms == PasteRun::kAfterPasteWait)
            input.pressEscape();
    };
    paste({&a, &b, &c});
    EXPECT_EQ(input.log.filter(QStringLiteral("clipboard")), QStringList {"clipboard a"});
}

TEST_F(PasteRunTest, TabThreeTimesRereadsTheFocusedControlAfterEachPress)
{
    // The controls form the focus chain; each Tab moves the recorded focus one step, so three
    // presses end on 104.
    input.controls = {kEdit, 102, 103, 104};
    const TItemRec item = textItem("a", PasteCtrlV, ItemAction::Tab, 3);
    paste({&item});
    // Before each press, the run refocuses the control it last found focused (101, then 102, then
    // 103), and after each press it reads the next control again.
    EXPECT_EQ(afterStart().mid(4, 15),
              (QStringList {"wait 100", "focus 101", "key Tab", "next control", "wait 100", "wait 100", "focus 102",
                            "key Tab", "next control", "wait 100", "wait 100", "focus 103", "key Tab", "next control",
                            "wait 100"}));
    EXPECT_EQ(input.focused, 104u);
}

TEST_F(PasteRunTest, ActionsAfterPasteTable)
{
    struct Case {
        ItemAction action;
        int count;
        QStringList expectedTail;
    };
    // The expected tail for each action is listed below. None, and Tab with count 0, end at the 75
    // ms wait. Enter presses Return once and Space presses Space twice. JumpNext moves focus twice
    // without a key and ends on 103. ExtraText types "!" twice, raising window 100 again between
    // the two. Stored value 7 behaves like None.
    const Case cases[] = {
        {ItemAction::None, 3, {"wait 75", "release escape"}},
        {ItemAction::Enter, 1, {"wait 100", "focus 101", "key Return", "next control", "wait 100", "release escape"}},
        {ItemAction::Space,
         2,
         {"key Space", "wait 100", "wait 100", "focus 101", "key Space", "wait 100", "release escape"}},
        {ItemAction::Tab, 0, {"wait 75", "release escape"}},
        {ItemAction::JumpNext, 2, {"wait 200", "next control", "next control", "focus 103", "release escape"}},
        {ItemAction::ExtraText, 2, {"type !", "foreground 100", "wait 1", "type !", "release escape"}},
        {actionFromStored(7), 2, {"wait 75", "release escape"}}, // a number no action has
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(storedAction(c.action)));
        input.log.clear();
        input.controls = {kEdit, 102, 103};
        input.focused = kEdit;
        const TItemRec item = textItem("a", PasteCtrlV, c.action, c.count, QStringLiteral("!"));
        paste({&item});
        const QStringList log = input.logWithout(QStringLiteral("finish typing"));
        // Compares the lines just before the final log line, which the other tests show to be the
        // closing of the list.
        EXPECT_EQ(log.mid(log.size() - c.expectedTail.size() - 1, c.expectedTail.size()), c.expectedTail);
    }
}

TEST_F(PasteRunTest, TheGlobalMethodOverridesTheItemsOwn)
{
    const TItemRec item = textItem("hi", PasteKeystrokes);
    PasteOptions options;
    options.global = true;
    // The global method replaces the item's keystroke method: nothing is typed and Ctrl+V is sent
    // instead.
    options.gpaste = PasteCtrlV;
    paste({&item}, options);
    EXPECT_TRUE(input.typed.isEmpty());
    EXPECT_TRUE(input.log.contains(QStringLiteral("key Ctrl+V")));
}

TEST_F(PasteRunTest, InsertAtCursorInsertsOrTypesWhereTheTargetTakesNoText)
{
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        // In both rounds the text arrives with LF breaks. The "insert" call is logged only when
        // the target takes editable text; otherwise the text is typed.
        input.editableText = editable;
        input.typed.clear();
        input.log.clear();
        const TItemRec item = textItem("a\r\nb", PasteInsert);
        paste({&item});
        EXPECT_EQ(input.typed, QStringLiteral("a\nb"));
        EXPECT_EQ(input.log.contains(QStringLiteral("insert a\nb")), editable);
    }
}

TEST_F(PasteRunTest, ASavedComboSelectionIsRestoredBeforeTheFirstItemOnly)
{
    // targetNow captures the focused window together with the combo's selection 2..5. The run
    // replays that selection once, immediately before the first Ctrl+V, and not before the second
    // item.
    input.combo = platform::DesktopInput::TextSelection {2, 5};
    const PasteTarget target = PasteRun::targetNow(input);
    EXPECT_EQ(target.window, kEdit);
    const TItemRec a = textItem("a"), b = textItem("b");
    paste({&a, &b}, {}, target);
    EXPECT_EQ(input.log.filter(QStringLiteral("select")), QStringList {"select 2-5"});
    const qsizetype select = input.log.indexOf(QStringLiteral("select 2-5"));
    EXPECT_EQ(input.log[select + 1], QStringLiteral("key Ctrl+V"));
}

TEST_F(PasteRunTest, ImagesArePastedByCtrlVOnlyWithShowbmpAndTakeNoAction)
{
    TItemRec image = capturedImageItem(QImage(4, 3, QImage::Format_RGB32), QStringLiteral("C"));
    // The action and repeat count set here must be ignored for an image.
    image.Action = ItemAction::Tab;
    image.RepeatCount = 2;
    // The image always reaches the clipboard; showbmp alone decides whether Ctrl+V follows.
    for (const bool showbmp : {true, false}) {
        input.log.clear();
        PasteOptions options;
        options.showbmp = showbmp;
        paste({&image}, options);
        const QStringList expected = showbmp
            ? QStringList {"clipboard image 4x3", "key Ctrl+V", "release escape", "close list"}
            : QStringList {"clipboard image 4x3", "release escape", "close list"};
        EXPECT_EQ(afterStart(), expected);
    }
}

TEST_F(PasteRunTest, AForegroundRequestThatDidNotTakeIsMadeAgainWithAPause)
{
    // A refused activation leaves window 5 active, so the run asks for window 100 a second time
    // and then waits 50 ms.
    input.active = 5;
    input.activationRefused = true;
    const TItemRec a = textItem("a");
    paste({&a});
    EXPECT_EQ(input.log.mid(1, 3), (QStringList {"foreground 100", "foreground 100", "wait 50"}));
}

TEST_F(PasteRunTest, WithoutEscapeTheRunStillTakesPlace)
{
    // When Escape cannot be grabbed, both items are still pasted, there is nothing to release, and
    // the list is still closed.
    input.escapeAvailable = false;
    const TItemRec a = textItem("a"), b = textItem("b");
    paste({&a, &b});
    EXPECT_EQ(input.log.filter(QStringLiteral("key Ctrl+V")).size(), 2);
    EXPECT_FALSE(input.log.contains(QStringLiteral("release escape")));
    EXPECT_EQ(input.log.last(), QStringLiteral("close list"));
}
