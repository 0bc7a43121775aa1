// The pop-up quick list: the hot key pressed in the X server (also with Caps
// Lock and Num Lock on), where the list opens, its keys and buttons, the
// order of picking, and the paste into the program it was called over.
#include "clipsheaf/tests/window_fixture.h"
#include "platform/testing/dialog_responder.h"
#include "platform/testing/xdotool.h"
#include "clipsheaf/ui/config_tree_model.h"
#include "clipsheaf/ui/frm_hint_window.h"
#include "clipsheaf/ui/frm_item_text.h"
#include "clipsheaf/ui/frm_lb.h"
#include "clipsheaf/ui/frm_preview.h"
#include "platform/x11/caret_locator.h"
#include "platform/x11/global_hot_key.h"
#include "platform/x11/synthetic_input.h"
#include "clipsheaf/model/hotkey_names.h"

#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
// Xlib's macros would shadow Qt's names below.
#undef KeyPress
#undef KeyRelease
#undef None
#undef Bool
#undef Status
#undef FocusIn
#undef FocusOut
#undef Expose
#undef Unsorted
#undef CursorShape
#undef FontChange

using namespace clipsheaf;
using namespace clipsheaf::testing;
using platform::testing::xdotool;

namespace {

// Data file shared by every test, with three categories: Work holds alpha, beta, gamma and delta,
// each with its alias as its text; Other holds zeta, whose text spans two lines; Empty holds no
// items. The tests depend on this order. For example, row 3 of the list is delta, and category
// index 2 is Empty.
const QByteArray kFourItems = "Work\r\n0\r\n0\r\n4\r\n"
                              "alpha\r\n1\r\nalpha\r\n0000\r\n"
                              "beta\r\n1\r\nbeta\r\n0000\r\n"
                              "gamma\r\n1\r\ngamma\r\n0000\r\n"
                              "delta\r\n1\r\ndelta\r\n0000\r\n"
                              "Other\r\n0\r\n0\r\n1\r\n"
                              "zeta\r\n1\r\nzeta line one\r\nline two\r\n0000\r\n"
                              "Empty\r\n0\r\n0\r\n0\r\n"
                              "CS: 2.0\r\n";

// Counts visible quick list windows among the top-level widgets, so a test can check that a second
// hot key press opens no second list.
int listWindows()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<Tfrmlb *>(w) && w->isVisible())
            ++n;
    return n;
}

// Counts the key presses of one key that reach a widget.
struct KeySeen : QObject {
    // Qt key code to watch for.
    int key;
    // Number of presses of that key seen so far.
    int count = 0;
    explicit KeySeen(int k) : key(k) { }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == key)
            ++count;
        // Returning false lets every event go on to the widget, so the list still handles the key
        // it counted.
        return false;
    }
};

// The lock keys' state as the server keeps it in the modifier mask.
bool lockOn(unsigned mask)
{
    // Uses its own display connection, closed again before returning, so no Qt state is involved;
    // without a display the lock counts as off.
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned state = 0;
    // The modifier state that XQueryPointer reports includes the lock bits, so the caller's mask
    // (LockMask or Mod2Mask below) picks out one lock.
    XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rx, &ry, &wx, &wy, &state);
    XCloseDisplay(d);
    return (state & mask) != 0;
}

// Whether the window manager keeps a window above the others.
bool keptAbove(WId id)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom above = XInternAtom(d, "_NET_WM_STATE_ABOVE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool found = false;
    // Reads up to 64 atoms of the window's state list; a window without the property returns no
    // data and counts as not kept above.
    if (XGetWindowProperty(d, Window(id), state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        const auto *atoms = reinterpret_cast<const Atom *>(data);
        // The window is kept above when _NET_WM_STATE_ABOVE appears anywhere in the returned atom
        // list.
        found = std::find(atoms, atoms + count, above) != atoms + count;
        // Property data returned by Xlib must be released with XFree.
        XFree(data);
    }
    XCloseDisplay(d);
    return found;
}

// The Ctrl+V hot key sent through synthetic input. Control goes down before V and comes up after
// it, so the server sees the chord.
void pressHotKey()
{
    platform::SyntheticInput::keyDown(Qt::Key_Control);
    platform::SyntheticInput::pressKey(Qt::Key_V);
    platform::SyntheticInput::keyUp(Qt::Key_Control);
}

// Sends the lock key only when the state differs, because each press flips the lock, then waits
// until the server reports the wanted state.
void setLock(unsigned mask, const char *key, bool on)
{
    if (lockOn(mask) != on)
        xdotool({"key", key});
    ASSERT_TRUE(waitFor([&] { return lockOn(mask) == on; }));
}

// Each test gets a fresh fixture with the four-item data file and a configuration window that runs
// with a tray.
struct QuickListTest : ::testing::Test {
    WindowFixture fx;
    std::unique_ptr<TfrmConfig> w;

    void SetUp() override
    {
        // Preview and tooltip start off, so each test turns them on itself with Ctrl+P and Ctrl+T.
        fx.presetSettings([](platform::RegistryKey &key) {
            key.writeInt("preview", 0);
            key.writeInt("tooltip", 0);
        });
        fx.writeDataFile(kFourItems);
        // With the tray, as the program runs: minimised means hidden.
        w = fx.window(true);
    }
    // Closes a list that is still open and flushes deferred deletes, so windows freed with
    // deleteLater are gone before the next test starts.
    void TearDown() override
    {
        if (Tfrmlb *list = w->quickList())
            list->closeList();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Minimises first because the hot key works only while the program is minimised, then calls
    // the hot key handler directly instead of going through the X server. Returns null when no
    // list opened.
    Tfrmlb *open()
    {
        w->minimiseProgram();
        w->hotKeyPressed();
        Tfrmlb *list = w->quickList();
        if (list) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
        }
        return list;
    }
    // Reads the rows shown in the list; relies on the list's model being a QStringListModel.
    QStringList rows(Tfrmlb *list) const
    {
        return qobject_cast<QStringListModel *>(list->list()->model())->stringList();
    }
};

} // namespace

// Runs once with no lock, once with Caps Lock and once with Num Lock. The pointer moves 100 px
// right on each pass (x = 300, 400, 500), so a list left at an earlier spot cannot pass.
TEST_F(QuickListTest, HotKeyInTheServerOpensOneListUnderThePointerWhateverTheLocks)
{
    w->minimiseProgram();
    ASSERT_TRUE(w->hotKey()->isActive());
    const struct {
        const char *lock;
        const char *key;
        unsigned mask;
    } locks[] = {{nullptr, nullptr, 0}, {"Caps Lock", "Caps_Lock", LockMask}, {"Num Lock", "Num_Lock", Mod2Mask}};
    int x = 300;
    for (const auto &l : locks) {
        SCOPED_TRACE(l.lock ? l.lock : "no lock");
        if (l.lock)
            setLock(l.mask, l.key, true);
        ASSERT_TRUE(xdotool({"mousemove", QString::number(x), "260"}).has_value());
        // The keys themselves, through XTEST: xdotool would add Shift for a
        // letter while Caps Lock is on.
        pressHotKey();
        // The real X hot key path is asynchronous, so the test polls for the list.
        ASSERT_TRUE(waitFor([&] { return w->quickList() && w->quickList()->isVisible(); }));
        Tfrmlb *list = w->quickList();
        // No accessible text has the focus here: under the pointer.
        EXPECT_EQ(list->pos(), QPoint(x, 260));
        EXPECT_EQ(rows(list), (QStringList {"alpha", "beta", "gamma", "delta"}));
        ASSERT_TRUE(waitFor([&] { return list->list()->hasFocus() && list->isActiveWindow(); }));
        // While the list is open the hot key is released, which is why the next press reaches the
        // list.
        EXPECT_FALSE(w->hotKey()->isActive());

        // A second press while the list is open reaches the list, not the hot key.
        KeySeen seen(Qt::Key_V);
        // The filter on the list view counts V presses that arrive there instead of at the global
        // hot key.
        list->list()->installEventFilter(&seen);
        pressHotKey();
        ASSERT_TRUE(waitFor([&] { return seen.count == 1; }));
        // Still exactly one list window after the second press.
        EXPECT_EQ(listWindows(), 1);
        list->list()->removeEventFilter(&seen);

        ASSERT_TRUE(xdotool({"key", "Escape"}).has_value());
        ASSERT_TRUE(waitFor([&] { return !w->quickList(); }));
        // Closing the list with Escape turns the hot key back on.
        EXPECT_TRUE(w->hotKey()->isActive());
        // Turns the lock off again, so the next pass and later tests start with locks off.
        if (l.lock)
            setLock(l.mask, l.key, false);
        x += 100;
    }
}

// The hot key is active only while the program is minimised and quick lists are enabled.
TEST_F(QuickListTest, HotKeyIsOffWhileTheConfigurationWindowIsOpenAndWhenTheListIsInactive)
{
    w->minimiseProgram();
    ASSERT_TRUE(w->hotKey()->isActive());
    // Showing the configuration window turns the hot key off; minimising turns it on again.
    w->restoreProgram();
    EXPECT_FALSE(w->hotKey()->isActive());
    w->minimiseProgram();
    EXPECT_TRUE(w->hotKey()->isActive());
    // Ctrl+D from the list switches the quick list off.
    Tfrmlb *list = open();
    ASSERT_TRUE(list);
    // Ctrl+D sets the lba setting to false and closes the list.
    QTest::keyClick(list->list(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return !w->quickList(); }));
    EXPECT_FALSE(w->settings().lba);
    EXPECT_FALSE(w->hotKey()->isActive());
    // With lba off, the hot key handler opens no list.
    w->hotKeyPressed();
    EXPECT_EQ(w->quickList(), nullptr);
}

// The program must detect a hot key that another X client has already grabbed and report it in a
// message box.
TEST_F(QuickListTest, AKeyHeldByAnotherProgramIsReported)
{
    // Another X client holds Ctrl+Alt+F12, whatever the lock keys.
    Display *d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    const KeyCode code = XKeysymToKeycode(d, XK_F12);
    // Grabs the key under all four Caps Lock and Num Lock combinations, so the program's own grab
    // fails whichever lock variant it tries.
    for (unsigned extra : {0u, unsigned(LockMask), unsigned(Mod2Mask), unsigned(LockMask | Mod2Mask)})
        XGrabKey(d, code, ControlMask | Mod1Mask | extra, DefaultRootWindow(d), True, GrabModeAsync, GrabModeAsync);
    XSync(d, False);
    // Destroys the current window first, so the new one is created with the clashing settings and
    // tries its grab at that time.
    w.reset();

    // Settings chosen to clash with the grab above: the alt flag and the index of F12 in the hot
    // key names.
    fx.presetSettings([](platform::RegistryKey &key) {
        key.writeInt("alt", 1);
        key.writeInt("hkindex", int(hotkeyNames().indexOf("F12")));
    });
    w = fx.window(true);
    w->minimiseProgram();
    EXPECT_FALSE(w->hotKey()->isActive());
    // The message text must match exactly, including its double spaces and CRLF line breaks.
    EXPECT_TRUE(fx.messages.any(
        "The current hotkey is already registered by another program on your system!  You won't be able to use "
        "this program until you change the current hotkey:\r\n\r\n*Double click the tray icon (bottom right corner "
        "of the screen).\r\n*Click the Pop-up List Options icon.\r\n*Set a different hotkey from the Pop-up List tab "
        "and click OK."));
    // Closing this connection releases the grabs made above.
    XCloseDisplay(d);
}

// Covers how rows are picked and the Ctrl-key commands of the list.
TEST_F(QuickListTest, PickOrderAndTheCommandsOfTheKeys)
{
    Tfrmlb *list = open();
    ASSERT_TRUE(list);
    QListView *view = list->list();
    // On opening, row 0 is the only picked row.
    EXPECT_EQ(list->pickOrder(), (std::vector<int> {0}));
    const auto click = [&](int row, Qt::KeyboardModifiers mods) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, mods,
                          view->visualRect(view->model()->index(row, 0)).center());
    };
    // Ctrl+click toggles a row and keeps the order of picking. Clicking 3, then 0 (which unpicks
    // the initial row 0), then 1, then 0 again gives {3, 1, 0}.
    click(3, Qt::ControlModifier);
    click(0, Qt::ControlModifier); // unpicked
    click(1, Qt::ControlModifier);
    click(0, Qt::ControlModifier);
    EXPECT_EQ(list->pickedRows(), (std::vector<int> {3, 1, 0}));
    // Shift+Up from the focused row adds the rows between, the focused one last.
    click(2, Qt::NoModifier);
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(list->pickedRows(), (std::vector<int> {2, 1, 0}));
    // A letter jumps to the next alias beginning with it.
    QTest::keyClick(view, Qt::Key_D);
    EXPECT_EQ(view->currentIndex().row(), 3);

    // Preview and tooltips on and off, remembered in the settings.
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(list->preview());
    EXPECT_TRUE(w->settings().preview);
    EXPECT_EQ(list->preview()->shownText(), "delta");
    // With room on the right, the preview sits to the right of the list's frame.
    EXPECT_GE(list->preview()->geometry().left(), list->frameGeometry().right());
    // The preview follows the current row: moving up from delta shows gamma.
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(list->preview()->shownText(), "gamma");
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(list->preview());
    EXPECT_FALSE(w->settings().preview);

    QTest::keyClick(view, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(list->hintWindow());
    EXPECT_TRUE(w->settings().tooltip);
    // Hovering over row 1 shows beta's text in the hint window.
    QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(1, 0)).center());
    ASSERT_TRUE(waitFor([&] { return list->hintWindow()->isVisible(); }));
    EXPECT_EQ(list->hintWindow()->text(), "beta");
    QTest::keyClick(view, Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(list->hintWindow());

    // Move mode: the list is off until it is toggled again.
    QTest::keyClick(view, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(list->moveMode());
    EXPECT_FALSE(view->isEnabled());
    EXPECT_TRUE(list->button(QuickListCommand::Move)->isChecked());
    // Sent to the list window itself, because the disabled view no longer gets keys.
    QTest::keyClick(list, Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(list->moveMode());
    EXPECT_TRUE(view->isEnabled());

    // Ctrl+C: the configuration window comes back, the list is gone.
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return !w->quickList(); }));
    EXPECT_FALSE(w->isMinimisedToTray());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(QuickListTest, DeleteRemovesExactlyTheSelectedItems)
{
    Tfrmlb *list = open();
    ASSERT_TRUE(list);
    QListView *view = list->list();
    // Ctrl+click on row 2 adds it to the initially picked row 0.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      view->visualRect(view->model()->index(2, 0)).center());
    ASSERT_EQ(list->pickedRows(), (std::vector<int> {0, 2}));
    QTest::keyClick(view, Qt::Key_Delete);
    // alpha and gamma are removed; beta and delta stay.
    EXPECT_EQ(rows(list), (QStringList {"beta", "delta"}));
    // The deletion reaches the model: the Work category keeps two items, and its second item is
    // now delta.
    EXPECT_EQ(w->list().category(0).itemCount(), 2);
    EXPECT_EQ(w->list().item(0, 1).Text, "delta");
    EXPECT_TRUE(w->list().unsavedChanges());
    // The list resizes to its two remaining rows plus the frame; for example, rows of 20 px and a
    // 1 px frame give 42.
    EXPECT_EQ(list->list()->height(), 2 * view->sizeHintForRow(0) + 2 * view->frameWidth());
}

TEST_F(QuickListTest, DeleteAsksForEachItemWhenTheConfirmationIsOn)
{
    // With del set to 1, each deleted item needs a confirmation.
    fx.presetSettings([](platform::RegistryKey &key) { key.writeInt("del", 1); });
    w = fx.window(true);
    Tfrmlb *list = open();
    ASSERT_TRUE(list);
    QListView *view = list->list();
    // Shift+click from row 0 to row 1 picks both rows.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      view->visualRect(view->model()->index(1, 0)).center());
    // Answers are used in the order the questions come: No for the first question, Yes for the
    // second.
    fx.messages.answers = {QMessageBox::No, QMessageBox::Yes};
    QTest::keyClick(view, Qt::Key_Delete);
    // Asked highest row first: row 1 kept, row 0 gone.
    EXPECT_EQ(fx.messages.seen.size(), 2u);
    EXPECT_EQ(rows(list), (QStringList {"beta", "gamma", "delta"}));
}

TEST_F(QuickListTest, AnEditorOpenedFromTheListIsNotCoveredByTheListOrItsPreview)
{
    Tfrmlb *list = open();
    ASSERT_TRUE(list);
    QListView *view = list->list();
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(list->preview());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->preview()));
    const WId listId = list->winId(), previewId = list->preview()->winId();
    // The window manager keeps both the list and its preview above other windows while they are
    // shown.
    ASSERT_TRUE(waitFor([&] { return keptAbove(listId) && keptAbove(previewId); }));

    bool listAboveWhileEditing = true, previewAboveWhileEditing = true;
    platform::testing::DialogResponder dialogs;
    // The handler runs when the item editor appears, inside its modal loop, so it can check the
    // above state while the editor is open.
    dialogs.then<TfrmItemText>([&](TfrmItemText *editor) {
        // The wait's result is not checked; the two following lines record the state for the
        // checks after the editor closes.
        waitFor([&] { return !keptAbove(listId) && !keptAbove(previewId); });
        listAboveWhileEditing = keptAbove(listId);
        previewAboveWhileEditing = keptAbove(previewId);
        editor->findChild<QLineEdit *>("edtAlias")->setText("renamed");
        editor->accept();
    });
    // Ctrl+E opens the editor for the current row, alpha, whose alias the handler renames.
    QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(listAboveWhileEditing);
    EXPECT_FALSE(previewAboveWhileEditing);

    // Back on top once the editor is closed, with the edited row and the focus.
    EXPECT_TRUE(waitFor([&] { return keptAbove(listId) && keptAbove(previewId); }));
    EXPECT_EQ(rows(list).first(), "renamed");
    // The edited row stays current.
    EXPECT_EQ(view->currentIndex().row(), 0);
    EXPECT_TRUE(waitFor([&] { return list->isActiveWindow(); }));
    EXPECT_TRUE(w->quickList()) << "the list stays open through the edit";
}

TEST_F(QuickListTest, EmptyCategoryShrinkAndCategorySwitchWithAlt)
{
    Tfrmlb *list = open();
    ASSERT_TRUE(list);
    QListView *view = list->list();
    // Four items in eight rows: the list shrinks to four.
    EXPECT_EQ(view->height(), 4 * view->sizeHintForRow(0) + 2 * view->frameWidth());
    // The category button is shown, because the data has more than one category.
    EXPECT_TRUE(list->button(QuickListCommand::Categories)->isVisible());

    // Alt (let go on its own) opens the category menu below its button.
    platform::testing::DialogResponder dialogs;
    // Queues a handler for the next menu that appears; it clicks the action whose text matches the
    // name.
    auto choose = [&dialogs](const QString &name) {
        dialogs.then<QMenu>([name](QMenu *menu) {
            for (QAction *a : menu->actions())
                if (a->text() == name)
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        });
    };
    choose("Empty");
    // Alt is pressed and released with no other key in between, which is what opens the category
    // menu.
    QTest::keyPress(view, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(view, Qt::Key_Alt, Qt::NoModifier);
    ASSERT_TRUE(waitFor([&] { return list->isEmptyList(); }));
    // Category index 2 is Empty.
    EXPECT_EQ(w->list().currentCategory(), 2);
    // An empty category shows placeholder rows instead of items, and the view and the Close button
    // are disabled.
    EXPECT_EQ(rows(list), (QStringList {"*NO ITEMS IN CURRENT CATEGORY*", "", "  -PRESS ALT TO SWITCH CATEGORIES"}));
    EXPECT_FALSE(view->isEnabled());
    EXPECT_FALSE(list->button(QuickListCommand::Close)->isEnabled());

    // Alt still works from the empty list.
    choose("Other");
    // Sent to the list window itself, because the view is disabled.
    QTest::keyPress(list, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(list, Qt::Key_Alt, Qt::NoModifier);
    ASSERT_TRUE(waitFor([&] { return !list->isEmptyList(); }));
    EXPECT_EQ(rows(list), (QStringList {"zeta"}));
    EXPECT_TRUE(view->isEnabled());
    QTest::keyClick(view, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !w->quickList(); }));
}

// Needs a GTK program that exposes its caret over the accessibility bus; skipped when the tools
// are missing.
TEST_F(QuickListTest, OpensAtTheCaretOfAFocusedGtkEntryAndPastesThere)
{
    if (QStandardPaths::findExecutable("zenity").isEmpty() || QStandardPaths::findExecutable("dbus-daemon").isEmpty())
        GTEST_SKIP() << "zenity and dbus-daemon are needed";
    // A session bus of our own: the accessibility bus is started on it.
    QProcess bus;
    // With --fork the daemon detaches, so the started process finishes and prints the bus address
    // and the daemon's pid on two lines.
    bus.start("dbus-daemon", {"--session", "--fork", "--print-address=1", "--print-pid=1"});
    ASSERT_TRUE(bus.waitForFinished(10000));
    const QStringList lines = QString::fromUtf8(bus.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QString address = lines[0].trimmed();
    const qint64 busPid = lines[1].trimmed().toLongLong();
    // Kills the daemon and clears the bus address when the test ends, including on an early ASSERT
    // return.
    struct Cleanup {
        qint64 pid;
        ~Cleanup()
        {
            ::kill(pid_t(pid), SIGTERM);
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    } cleanup {busPid};
    // Set in this process too, so the caret lookup queries the same bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

    TItemRec &beta = w->list().item(0, 1);
    TItemRec &gamma = w->list().item(0, 2);
    ASSERT_EQ(beta.Text, "beta");
    ASSERT_EQ(gamma.Text, "gamma");
    // beta is followed by one Enter after it is pasted; gamma is sent as keystrokes.
    beta.Action = ItemAction::Enter;
    beta.RepeatCount = 1;
    gamma.PasteMethod = PasteKeystrokes;

    w->minimiseProgram();
    QProcess zenity;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", address);
    // Removing NO_AT_BRIDGE lets the GTK entry join the accessibility bus.
    env.remove("NO_AT_BRIDGE");
    zenity.setProcessEnvironment(env);
    zenity.start("zenity", {"--entry", "--title", "caret target", "--text", "Type here"});
    ASSERT_TRUE(zenity.waitForStarted());
    const auto target = platform::testing::waitForWindow("caret target");
    ASSERT_TRUE(target && platform::testing::activateWindow(*target));
    // Typing places the entry's caret after "hello".
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "hello"}).has_value());

    // The entry's caret as the accessibility bus tells it, on the dialog.
    std::optional<QRect> caret;
    ASSERT_TRUE(waitFor([&] { return (caret = platform::CaretLocator::caretRect()).has_value(); }, 15000));
    const QStringList geometry =
        xdotool({"getactivewindow", "getwindowgeometry", "--shell"}).value_or(QString()).split('\n');
    QRect dialog;
    // The shell output has lines such as X=, Y=, WIDTH= and HEIGHT=; each value is taken after the
    // first '='.
    for (const QString &line : geometry) {
        const int v = line.section('=', 1).toInt();
        if (line.startsWith("X="))
            dialog.moveLeft(v);
        else if (line.startsWith("Y="))
            dialog.moveTop(v);
        else if (line.startsWith("WIDTH="))
            dialog.setWidth(v);
        else if (line.startsWith("HEIGHT="))
            dialog.setHeight(v);
    }
    // Allows 2 px of slack at each edge of the dialog.
    EXPECT_TRUE(dialog.adjusted(-2, -2, 2, 2).contains(caret->topLeft())) << caret->x() << "," << caret->y();

    // Far from the caret, the pointer must not decide.
    ASSERT_TRUE(xdotool({"mousemove", "5", "5"}).has_value());
    ASSERT_TRUE(xdotool({"key", "ctrl+v"}).has_value());
    ASSERT_TRUE(waitFor([&] { return w->quickList() && w->quickList()->isVisible(); }));
    Tfrmlb *list = w->quickList();
    // The list opens just below the caret. For example, a caret rectangle at (100, 200) with
    // height 18 has bottom 217, so the list appears at (100, 218).
    EXPECT_EQ(list->pos(), QPoint(caret->left(), caret->bottom() + 1));

    QListView *view = list->list();
    ASSERT_TRUE(waitFor([&] { return view->hasFocus() && list->isActiveWindow(); }));
    // Two Downs move to gamma, and Shift+Up adds beta, so gamma is picked before beta and is
    // pasted first.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down); // gamma
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier); // and beta
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !w->quickList(); }, 15000));
    // The paste run, with each item's own method and action: gamma typed,
    // beta pasted and then Enter, which is the dialog's OK.
    ASSERT_TRUE(waitFor([&] { return zenity.state() == QProcess::NotRunning || zenity.waitForFinished(1); }, 15000));
    // The entry prints its text on exit: "hello" followed by the two items in the order they were
    // picked.
    EXPECT_EQ(QString::fromUtf8(zenity.readAllStandardOutput()).trimmed(), "hellogammabeta");
}

// The list with its preview and a tooltip, near the screen's bottom-right
// corner: all of it on the screen, side by side. With CLIPSHEAF_SHOTS naming
// a folder, a picture of the screen goes there.
TEST_F(QuickListTest, ListPreviewAndTooltipStayOnTheScreen)
{
    w->minimiseProgram();
    // Puts the pointer near the screen's bottom-right corner, so the list, its preview and the
    // hint window have to be moved to fit.
    ASSERT_TRUE(xdotool({"mousemove", "1270", "700"}).has_value());
    w->hotKeyPressed();
    Tfrmlb *list = w->quickList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    QListView *view = list->list();
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(list->preview());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->preview()));
    // Hovering over row 2 makes the hint window appear.
    QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(2, 0)).center());
    ASSERT_TRUE(waitFor([&] { return list->hintWindow()->isVisible(); }));

    const QRect screen = list->screen()->geometry();
    EXPECT_TRUE(screen.contains(list->frameGeometry()));
    // The preview's top lines up with the top of the list view on the screen; the test polls
    // because the window manager may place it late.
    ASSERT_TRUE(waitFor([&] { return list->preview()->geometry().top() == view->mapToGlobal(QPoint(0, 0)).y(); }));
    EXPECT_TRUE(screen.contains(list->preview()->frameGeometry()));
    EXPECT_TRUE(screen.contains(list->hintWindow()->frameGeometry()));
    // No room on the right: the preview goes to the list's left.
    EXPECT_LE(list->preview()->frameGeometry().right(), list->frameGeometry().left());

    const QString folder = qEnvironmentVariable("CLIPSHEAF_SHOTS");
    if (!folder.isEmpty()) {
        QCoreApplication::processEvents();
        // Window id 0 grabs the whole screen, so the list, the preview and the tooltip all appear
        // in one picture.
        list->screen()->grabWindow(0).save(QDir(folder).filePath("quick_list.png"));
    }
}
