#include "platform/x11/screen_saver.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

// Runs against the private X server of the test run: the harness must give
// widget tests a real display with a tray, and the screen-saver query must
// get an answer from the server's extension there.
TEST(X11Session, RealDisplayWithTrayAndScreenSaverAnswer)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    EXPECT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());
    EXPECT_EQ(platform::queryScreenSaver(), platform::ScreenSaverState::Off);
}

TEST(X11Session, ScreenSaverWithoutDisplayCannotTell)
{
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":4095");
    EXPECT_EQ(platform::queryScreenSaver(), platform::ScreenSaverState::Unknown);
    qputenv("DISPLAY", display);
}
