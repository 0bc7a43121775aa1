/*
 * Tests that HandheldInstallClient answers -1, false or an empty output both before any library is
 * bound and after a failed reload. It also checks that, once bound to a copy of the built library
 * in a sync tree, the client passes user and install calls through to it. A last test checks how
 * the sync_software helpers read the recorded program path from a RegistryStore and cut it to its
 * folder.
 */
#include "platform/handheld_install/install_client.h"
#include "platform/handheld_install/sync_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::HandheldInstallClient;
namespace sync_software = platform::sync_software;

TEST(HandheldInstallClient, AnUnboundClientAnswersLikeAnUnreadableList)
{
    HandheldInstallClient client;
    EXPECT_FALSE(client.isBound());
    EXPECT_EQ(client.userCount(), -1);
    // The outputs start non-empty so the test can see that an unbound call clears them instead of
    // leaving them alone.
    QByteArray name = "stale";
    EXPECT_EQ(client.getUser(0, &name), -1);
    EXPECT_TRUE(name.isEmpty());
    QByteArray folder = "stale";
    EXPECT_FALSE(client.userDirectory("Ann", &folder));
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_EQ(client.installFile("Ann", "/tmp/x.pdb"), -1);
}

TEST(HandheldInstallClient, CallsTheLibraryAndAFailedReloadUnbindsEveryCall)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/sync";
    instaide::SyncTree tree(QFile::encodeName(root).toStdString());
    ASSERT_TRUE(tree.addUser("Ann"));
    // The built library goes into the sync root under kLibraryFileName; the empty folder loaded
    // further down has no such file, and that load fails.
    ASSERT_TRUE(QFile::copy(INSTAIDE_BUILT_LIBRARY, root + '/' + sync_software::kLibraryFileName));

    HandheldInstallClient client;
    ASSERT_TRUE(client.load(root)) << client.errorString().toStdString();
    EXPECT_EQ(client.userCount(), 1);
    QByteArray name;
    // The three letters of Ann plus the terminator make 4.
    EXPECT_EQ(client.getUser(0, &name), 4) << "the bytes written, NUL included";
    EXPECT_EQ(name, "Ann");
    EXPECT_EQ(client.getUser(1, &name), 0) << "no such user";
    EXPECT_TRUE(name.isEmpty());
    QByteArray folder;
    ASSERT_TRUE(client.userDirectory("Ann", &folder));
    EXPECT_EQ(QFile::decodeName(folder), root + "/Ann");

    QFile file(dir.path() + "/QM_A.pdb");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a");
    file.close();
    EXPECT_EQ(client.installFile("Ann", QFile::encodeName(file.fileName())), 0);
    // A second install of the same file, while the first copy is still in place, gets
    // kAlreadyWaiting instead of 0.
    EXPECT_EQ(client.installFile("Ann", QFile::encodeName(file.fileName())), HandheldInstallClient::kAlreadyWaiting);

    ASSERT_TRUE(QDir().mkpath(dir.path() + "/empty"));
    // A failed reload leaves the client unbound, not still bound to the earlier library, so every
    // call below answers as in the first test.
    EXPECT_FALSE(client.load(dir.path() + "/empty"));
    EXPECT_FALSE(client.isBound());
    EXPECT_EQ(client.userCount(), -1);
    EXPECT_EQ(client.getUser(0, &name), -1);
    EXPECT_FALSE(client.userDirectory("Ann", &folder));
    EXPECT_EQ(client.installFile("Ann", "/tmp/x.pdb"), -1);
}

TEST(SyncSoftware, FindsTheFolderOfTheRecordedProgram)
{
    QTemporaryDir dir;
    platform::RegistryStore store(dir.path());
    EXPECT_EQ(sync_software::programPath(store), "") << "no key";
    store.createKey(sync_software::kCoreKey).writeString(sync_software::kPathValue, "/opt/sync/HotSync");
    EXPECT_EQ(sync_software::programPath(store), "/opt/sync/HotSync");

    struct Case {
        QString path;
        QString folder;
    };
    // Each case pairs a recorded path with the folder expected: a trailing slash is dropped, and a
    // bare name or a file directly under the root gives an empty folder.
    for (const Case &c : {Case {"", ""}, Case {"/opt/sync/HotSync", "/opt/sync"}, Case {"/opt/sync/", "/opt/sync"},
                          Case {"HotSync", ""}, Case {"/HotSync", ""}})
        EXPECT_EQ(sync_software::folderOf(c.path), c.folder) << c.path.toStdString();
}

} // namespace
