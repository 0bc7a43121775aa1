/*
 * Tests how HandheldSession finds the user of the desktop sync software and what it stores in
 * HandheldSettings. A parameterised table crosses a missing sync tree, a missing library, zero,
 * one or several users and previously stored state and user. Each row gives the state, user and
 * folders expected afterwards. Further tests cover when save updates detect again, the select-user
 * command, and an unreadable user list. Each test starts by calling clearHandheldRegistry, and a
 * ScriptedUi answers the user chooser and records messages.
 */
#include "handheld_test_tree.h"
#include "quillmere/handheld/handheld_session.h"
#include "quillmere/handheld/handheld_texts.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using platform::testing::SyncTreeFixture;
using quillmere::HandheldSession;
using quillmere::HandheldSettings;
using quillmere::testing::ScriptedUi;
namespace texts = quillmere::handheld_texts;

// Missing builds no sync tree, NoLibrary builds one and deletes its library, and Users leaves it
// whole.
enum class Desktop { Missing, NoLibrary, Users };

struct DetectionCase {
    const char *label;
    Desktop desktop;
    QStringList users;
    const char *storedState; // nullptr: never stored
    const char *storedUser;
    // Empty when the chooser must not appear; the expected chooser call count is derived from it.
    std::optional<int> chosen; // answer of the user list dialog, when it must be shown
    const char *state; // expected afterwards; nullptr: still never stored
    const char *user;
    const char *folderOfUser; // whose folders "BackupDir"/"InstallDir" name; nullptr: none stored
    bool userGoneMessage;
};

class DetectionTest : public ::testing::TestWithParam<DetectionCase> { };

TEST_P(DetectionTest, FollowsTheStateTable)
{
    const DetectionCase &c = GetParam();
    quillmere::testing::clearHandheldRegistry();
    std::unique_ptr<SyncTreeFixture> tree;
    if (c.desktop != Desktop::Missing) {
        tree = std::make_unique<SyncTreeFixture>(c.users);
        ASSERT_TRUE(tree->isValid());
        if (c.desktop == Desktop::NoLibrary) {
            // Without its library the session is not available, even though users are listed.
            ASSERT_TRUE(QFile::remove(tree->root() + "/libinstaide.so"));
        }
    }
    HandheldSettings settings;
    if (c.storedState)
        settings.setStateAndUser(c.storedState, c.storedUser);

    HandheldSession session;
    ScriptedUi ui;
    if (c.chosen)
        ui.chosenUsers = {*c.chosen};
    session.detectUser(ui);

    EXPECT_EQ(ui.chooserCalls, c.chosen ? 1 : 0);
    EXPECT_EQ(ui.messages, c.userGoneMessage ? QStringList {texts::kUserGone} : QStringList {});
    if (c.state) {
        EXPECT_EQ(settings.state(), c.state);
        EXPECT_EQ(settings.userId(), c.user);
    } else {
        // When nothing is stored, not even the Preferences value may exist under the program key.
        EXPECT_FALSE(platform::RegistryStore().openKey(HandheldSettings::kProgramKey).hasValue("Preferences"));
    }
    if (c.folderOfUser) {
        ASSERT_TRUE(tree);
        EXPECT_EQ(settings.backupDir(), tree->userFolder(c.folderOfUser) + "/BackUp");
        EXPECT_EQ(settings.installDir(), tree->userFolder(c.folderOfUser) + "/Install");
    } else {
        EXPECT_EQ(settings.backupDir(), "");
    }
    EXPECT_EQ(session.isAvailable(), c.desktop == Desktop::Users);
}

const QStringList kThree {"Ann", "Bob", "Cleo"};

// The rows show the following. Without a sync tree or library the state becomes "1" with an empty
// user. One user gives "2" and user "0", and several users give "3" with the chosen index. A first
// run with no users stores nothing. A stored user 7 of three falls back to "0" with the user-gone
// message.
INSTANTIATE_TEST_SUITE_P(
    States, DetectionTest,
    ::testing::Values(
        DetectionCase {
            "first_run_without_desktop", Desktop::Missing, {}, nullptr, nullptr, {}, "1", "", nullptr, false},
        DetectionCase {
            "one_user_remembered_without_desktop", Desktop::Missing, {}, "2", "0", {}, "1", "", nullptr, false},
        DetectionCase {
            "chosen_user_without_library", Desktop::NoLibrary, kThree, "3", "1", {}, "1", "", nullptr, false},
        DetectionCase {
            "state1_stays_without_library", Desktop::NoLibrary, kThree, "1", "", {}, "1", "", nullptr, false},
        DetectionCase {
            "first_run_no_users", Desktop::Users, {}, nullptr, nullptr, {}, nullptr, nullptr, nullptr, false},
        DetectionCase {"remembered_user_no_users_left", Desktop::Users, {}, "2", "0", {}, "2", "0", nullptr, false},
        DetectionCase {"first_run_one_user", Desktop::Users, {"Ann"}, nullptr, nullptr, {}, "2", "0", "Ann", false},
        DetectionCase {"state1_one_user", Desktop::Users, {"Ann"}, "1", "", {}, "2", "0", "Ann", false},
        DetectionCase {"chosen_before_now_one_user", Desktop::Users, {"Ann"}, "3", "2", {}, "2", "0", "Ann", false},
        DetectionCase {"first_run_several_users", Desktop::Users, kThree, nullptr, nullptr, 2, "3", "2", "Cleo", false},
        DetectionCase {"state1_several_users", Desktop::Users, kThree, "1", "", 1, "3", "1", "Bob", false},
        DetectionCase {"one_user_before_now_several", Desktop::Users, kThree, "2", "1", {}, "3", "1", "Bob", false},
        DetectionCase {"chosen_user_still_there", Desktop::Users, kThree, "3", "1", {}, "3", "1", nullptr, false},
        DetectionCase {"chosen_user_gone", Desktop::Users, kThree, "3", "7", {}, "3", "0", "Ann", true}),
    [](const auto &suiteInfo) { return std::string(suiteInfo.param.label); });

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override { quillmere::testing::clearHandheldRegistry(); }
};

TEST_F(SessionTest, OneUserNeverShowsTheListAndKeepsSelectUserDisabled)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    HandheldSession session;
    ScriptedUi ui;
    // With one user neither update shows the chooser, and selectUser returns false without asking.
    session.updateForSave(ui);
    session.updateForOpenFromBackup(ui);
    EXPECT_EQ(ui.chooserCalls, 0);
    EXPECT_FALSE(session.selectUserEnabled());
    EXPECT_TRUE(session.openFromBackupEnabled());
    EXPECT_FALSE(session.selectUser(ui));
    EXPECT_EQ(ui.chooserCalls, 0);
}

TEST_F(SessionTest, SaveUpdatesDetectOnlyUntilTheLibraryIsLoaded)
{
    HandheldSession session;
    ScriptedUi ui;
    // There is no sync tree yet, so nothing loads and open-from-backup stays disabled.
    session.updateForSave(ui);
    EXPECT_FALSE(session.isLoaded());
    EXPECT_FALSE(session.openFromBackupEnabled());

    // The sync software appears while the program runs: the next update finds it.
    SyncTreeFixture tree({"Ann", "Bob"});
    ASSERT_TRUE(tree.isValid());
    // Index 1 picks Bob, and state "3" is stored because two users are present.
    ui.chosenUsers = {1};
    session.updateForSave(ui);
    EXPECT_TRUE(session.isLoaded());
    EXPECT_EQ(ui.chooserCalls, 1);
    EXPECT_EQ(session.settings().state(), "3");
    EXPECT_TRUE(session.selectUserEnabled());

    // Loaded: further save updates leave everything alone, even a vanished user.
    session.settings().setStateAndUser("3", "9");
    session.updateForSave(ui);
    EXPECT_EQ(session.settings().userId(), "9");
    // The backup-folder command always detects anew.
    session.updateForOpenFromBackup(ui);
    EXPECT_EQ(session.settings().userId(), "0");
    EXPECT_EQ(ui.messages, QStringList {texts::kUserGone});
}

TEST_F(SessionTest, SelectUserStoresTheChoiceWithItsFolders)
{
    SyncTreeFixture tree({"Ann", "Bob"});
    ASSERT_TRUE(tree.isValid());
    HandheldSession session;
    ScriptedUi ui;
    // The first answer serves detectUser and the second serves selectUser below.
    ui.chosenUsers = {0, 1};
    session.detectUser(ui);
    ASSERT_EQ(session.settings().userId(), "0");
    EXPECT_TRUE(session.selectUser(ui));
    EXPECT_EQ(session.settings().userId(), "1");
    EXPECT_EQ(session.settings().backupDir(), tree.userFolder("Bob") + "/BackUp");
    EXPECT_EQ(session.settings().installDir(), tree.userFolder("Bob") + "/Install");
}

TEST_F(SessionTest, UnreadableUserListCountsAsNoUsers)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    tree.writeUserList("not a user list\n");
    HandheldSession session;
    ScriptedUi ui;
    // An unreadable list counts as no users: detection returns false and no chooser appears, yet
    // the sync software stays available.
    EXPECT_FALSE(session.detectUser(ui));
    EXPECT_TRUE(session.isAvailable());
    EXPECT_EQ(ui.chooserCalls, 0);
}

} // namespace
