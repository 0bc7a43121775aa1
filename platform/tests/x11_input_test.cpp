/*
 * Drives the X11 input pieces against the live display: GlobalHotKey grabs, SyntheticInput typing
 * and key presses, and WindowFocus activation and queries. Hot-key presses come from the external
 * xdotool command, so they reach this process only through the X server and the grab. focusedEdit
 * shows a line edit and waits until both Qt and the window manager treat it as active before
 * anything is typed. A second X connection from x11_other_client holds a competing grab, so the
 * refusal path can be tested.
 */
#include "platform/x11/global_hot_key.h"
#include "platform/x11/synthetic_input.h"
#include "platform/x11/window_focus.h"
#include "x11_other_client.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// Shows a line edit and waits until the window manager has made it active.
std::unique_ptr<QLineEdit> focusedEdit()
{
    auto edit = std::make_unique<QLineEdit>();
    edit->resize(300, 30);
    edit->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(edit.get()));
    WindowFocus::activate(edit->winId());
    // Typing before focus settles would send the characters to whichever window was active before.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus() && QApplication::activeWindow() == edit.get(); }, 5000));
    return edit;
}

bool xdotoolKey(const QString &combo)
{
    // execute blocks until xdotool exits; only exit code zero counts as the keys having been sent.
    return QProcess::execute("xdotool", {"key", combo}) == 0;
}
} // namespace

TEST(GlobalHotKey, PressedAnywhereItFiresAlsoWithCapsLockOn)
{
    GlobalHotKey hotKey;
    hotKey.setShortcut(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(hotKey.activate());
    int fired = 0;
    QObject::connect(&hotKey, &GlobalHotKey::activated, [&] { ++fired; });
    ASSERT_TRUE(xdotoolKey("ctrl+alt+v"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, 3000));

    // Caps Lock adds the lock modifier to later key events, so the second press checks that the
    // grab still matches with it set.
    ASSERT_TRUE(SyntheticInput::pressKey(Qt::Key_CapsLock));
    SyntheticInput::sync();
    EXPECT_TRUE(SyntheticInput::capsLockOn());
    ASSERT_TRUE(xdotoolKey("ctrl+alt+v"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 2; }, 3000));
    // Turned off again so later tests do not type with Caps Lock on.
    SyntheticInput::pressKey(Qt::Key_CapsLock);
    SyntheticInput::sync();
    EXPECT_FALSE(SyntheticInput::capsLockOn());

    // Released: the combination no longer fires. A second combination pressed
    // after it still does; the display delivers key events in order, so once
    // that one arrived the released one would have arrived before it.
    GlobalHotKey marker;
    marker.setShortcut(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(marker.activate());
    bool markerFired = false;
    QObject::connect(&marker, &GlobalHotKey::activated, [&] { markerFired = true; });
    hotKey.deactivate();
    ASSERT_TRUE(xdotoolKey("ctrl+alt+v"));
    ASSERT_TRUE(xdotoolKey("ctrl+alt+b"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return markerFired; }, 3000));
    // Two presses fired before deactivate, and none after, although the marker proves the later
    // press was delivered.
    EXPECT_EQ(fired, 2);
}

TEST(GlobalHotKey, CombinationHeldByAnotherClientIsReportedAsNotTakingEffect)
{
    // The other connection grabs Ctrl+F9 on the root window first, so this process's grab of the
    // same combination must be refused.
    OtherXClient *other = grabKeyInOtherClient(keysymForKey(Qt::Key_F9), controlMask());
    ASSERT_NE(other, nullptr);

    GlobalHotKey hotKey;
    hotKey.setShortcut(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_FALSE(hotKey.activate());
    EXPECT_FALSE(hotKey.isActive());

    closeOtherClient(other); // releases the other client's grab
    // Polled, because the server handles the other connection's close independently of this
    // process's requests.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hotKey.activate(); }, 3000));
}

TEST(SyntheticInput, TypedCharactersArriveInTheFocusedWindow)
{
    ASSERT_TRUE(SyntheticInput::available());
    auto edit = focusedEdit();
    const QString text = "Hello, World! 42 (x_y) \"q\" ~";
    for (QChar c : text)
        EXPECT_TRUE(SyntheticInput::typeCharacter(c)) << int(c.unicode());
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == text; }, 5000)) << qPrintable(edit->text());
    // A character no key of the layout types is refused, not mangled.
    EXPECT_FALSE(SyntheticInput::typeCharacter(QChar(0x4E2D)));
}

TEST(SyntheticInput, CtrlVPastesTheClipboard)
{
    auto edit = focusedEdit();
    // Setting the text makes this process the clipboard owner, so the paste is served from here.
    QApplication::clipboard()->setText("from the clipboard");
    ASSERT_TRUE(SyntheticInput::pressKey(Qt::Key_V, Qt::ControlModifier));
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == "from the clipboard"; }, 5000));
}

TEST(WindowFocus, ActivateMovesTheActiveWindow)
{
    QLineEdit first, second;
    first.setWindowTitle("first");
    second.setWindowTitle("second");
    first.show();
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    // Activating first, second, then first again shows that activate moves focus back, not just
    // onto a newly shown window.
    for (QLineEdit *target : {&first, &second, &first}) {
        ASSERT_TRUE(WindowFocus::activate(target->winId()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return WindowFocus::activeWindow() == target->winId(); }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == target; }, 5000));
    }
    EXPECT_TRUE(WindowFocus::belongsToThisProcess(first.winId()));
    // The focused window may be a child of the top level, so both sides are compared through
    // topLevelOf.
    EXPECT_EQ(WindowFocus::topLevelOf(first.winId()), WindowFocus::topLevelOf(WindowFocus::focusedWindow()));
    EXPECT_FALSE(WindowFocus::className(first.winId()).isEmpty());
}
