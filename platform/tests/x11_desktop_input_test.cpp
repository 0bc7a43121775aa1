// The X11 desktop input against a real X server: typed characters arrive
// exactly, also those the layout has no key for, and the layout is as it was
// afterwards; Escape is grabbed and let go; windows are read and focused.
#include "platform/x11/x11_desktop_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

// Xlib last: its macros clash with Qt's names.
#include "platform/x11/x_display.h"

using namespace platform;

namespace {
std::unique_ptr<QLineEdit> activeEdit()
{
    auto edit = std::make_unique<QLineEdit>();
    edit->resize(400, 30);
    edit->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(edit.get()));
    edit->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus() && QApplication::activeWindow() == edit.get(); }, 5000));
    return edit;
}

// The whole core keyboard mapping, to compare before and after.
std::vector<KeySym> keyboardMapping()
{
    Display *d = sharedDisplay();
    int minCode = 0, maxCode = 0, per = 0;
    XDisplayKeycodes(d, &minCode, &maxCode);
    KeySym *map = XGetKeyboardMapping(d, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &per);
    std::vector<KeySym> out(map, map + (maxCode - minCode + 1) * per);
    XFree(map);
    return out;
}

bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
} // namespace

TEST(X11DesktopInput, EveryCharacterArrivesAndTheLayoutIsRestoredAfterwards)
{
    if (!onX())
        GTEST_SKIP() << "needs an X server";
    X11DesktopInput input;
    auto edit = activeEdit();
    const std::vector<KeySym> before = keyboardMapping();
    const QString text = QStringLiteral("aZ09 $;\"~`!@#%^&*()_+{}|:<>? é ü ß € ł ✓ Ω 漢 end");
    EXPECT_EQ(input.focusedWindow() != 0, true);
    for (const char32_t c : text.toUcs4())
        ASSERT_TRUE(input.typeCharacter(c)) << int(c);
    EXPECT_GT(input.temporaryKeycodes(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == text; }, 5000)) << edit->text().toStdString();
    input.finishTyping();
    EXPECT_EQ(input.temporaryKeycodes(), 0);
    EXPECT_EQ(keyboardMapping(), before);
}

TEST(X11DesktopInput, EscapeIsGrabbedForTheRunAndLetGoAfterwards)
{
    if (!onX())
        GTEST_SKIP() << "needs an X server";
    X11DesktopInput input;
    int pressed = 0;
    ASSERT_TRUE(input.grabEscape([&] { ++pressed; }));
    QProcess::execute("xdotool", {"key", "Escape"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed == 1; }, 3000));
    input.releaseEscape();
    // Another client can take Escape again now.
    ASSERT_TRUE(input.grabEscape([&] { ++pressed; }));
    input.releaseEscape();
}

TEST(X11DesktopInput, AWindowThatIsGoneIsNoFault)
{
    if (!onX())
        GTEST_SKIP() << "needs an X server";
    X11DesktopInput input;
    DesktopInput::WindowId gone = 0;
    {
        QWidget window;
        gone = window.winId();
    }
    QApplication::processEvents();
    // The calls fail quietly instead of ending the program.
    input.focus(gone);
    input.forceToForeground(gone);
    EXPECT_EQ(input.topLevelOf(gone), 0u);
}

TEST(X11DesktopInput, InsertedTextReachesAGtkEntryThroughTheAccessibilityBus)
{
    if (!onX() || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs an X server and a session bus";
    QProcess zenity;
    zenity.start("zenity", {"--entry", "--title", "insert target", "--entry-text", "ab"});
    if (!zenity.waitForStarted())
        GTEST_SKIP() << "zenity is not installed";
    X11DesktopInput input;
    auto activeTitle = [] {
        QProcess p;
        p.start("xdotool", {"getactivewindow", "getwindowname"});
        p.waitForFinished();
        return p.readAllStandardOutput().trimmed();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeTitle() == "insert target"; }, 10000));
    // The entry starts with its text selected: the insertion replaces it.
    bool inserted = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return inserted = input.insertText(QStringLiteral("Grüße ✓")); }, 5000));
    ASSERT_TRUE(input.pressKey(Qt::Key_Return));
    ASSERT_TRUE(zenity.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(zenity.readAllStandardOutput()).trimmed(), QStringLiteral("Grüße ✓"));
}
