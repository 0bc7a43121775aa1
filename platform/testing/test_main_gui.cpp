#include "test_environment.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests built as X tests run on the display test.sh provides (Xvfb);
// the others run on Qt's offscreen platform, as do X tests when there is no
// display at all.
int main(int argc, char **argv)
{
    platform::testing::isolateUserFolders();
#ifdef SUITE_TEST_ON_X
    const bool wantX = !qEnvironmentVariableIsEmpty("DISPLAY");
#else
    const bool wantX = false;
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", wantX ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
