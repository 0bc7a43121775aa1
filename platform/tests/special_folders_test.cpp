/*
 * Checks that SpecialFolders resolves documents and per-application data inside the test sandbox
 * root, that temp ends with a slash, and that the program folder exists.
 */
#include "platform/core/special_folders.h"
#include "platform/testing/test_environment.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(SpecialFolders, FollowTheUsersFolders)
{
    const QString root = platform::testing::sandboxRoot();
    EXPECT_EQ(platform::SpecialFolders::documents(), root + "/home/Documents");
    EXPECT_TRUE(platform::SpecialFolders::temp().endsWith('/'));
    EXPECT_EQ(platform::SpecialFolders::appData("leafwise"), root + "/data/leafwise");
    EXPECT_TRUE(QDir(platform::SpecialFolders::programFolder()).exists());
}
