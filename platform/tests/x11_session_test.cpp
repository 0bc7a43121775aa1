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

TEST(X11Session, TheExtensionAnswersFirstAndTheServiceOnlyWhenItCannotTell)
{
    using platform::ScreenSaverState;
    struct Case {
        ScreenSaverState x, service, answer;
    };
    for (const Case &c : {Case {ScreenSaverState::On, ScreenSaverState::Off, ScreenSaverState::On},
                          Case {ScreenSaverState::Off, ScreenSaverState::On, ScreenSaverState::Off},
                          Case {ScreenSaverState::Unknown, ScreenSaverState::On, ScreenSaverState::On},
                          Case {ScreenSaverState::Unknown, ScreenSaverState::Unknown, ScreenSaverState::Unknown}})
        EXPECT_EQ(platform::combineScreenSaverAnswers(c.x, c.service), c.answer);
    // The test display's extension answers, so that answer stands.
    EXPECT_EQ(platform::screenSaverState(), ScreenSaverState::Off);
}
