#include "test_environment.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests run on the display test.sh provides (Xvfb) when the test is
// registered as an X test, and on Qt's offscreen platform otherwise or when no
// display is there at all.
int main(int argc, char **argv)
{
    platform::testing::isolateUserFolders();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && (qEnvironmentVariable("SUITE_TEST_KIND") != "xvfb" || qEnvironmentVariableIsEmpty("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
