/*
 * Runs the built handheld-setup executable on a temporary sync tree and checks what it leaves
 * behind. The checks cover the users list, the per-user BackUp and Install folders, the library
 * copied into the root and the HotSync path recorded in the registry store. The second test checks
 * that refused input exits with status 1 and leaves users.txt byte for byte as it was.
 */
#include "platform/core/registry_store.h"
#include "platform/handheld_install/install_client.h"
#include "platform/handheld_install/sync_tree.h"
#include "platform/testing/test_environment.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

int runSetup(const QStringList &arguments)
{
    QProcess setup;
    setup.start(platform::testing::builtExecutable("handheld-setup"), arguments);
    // -1 marks a run that did not finish within 30 seconds or crashed, apart from any exit code.
    if (!setup.waitForFinished(30000) || setup.exitStatus() != QProcess::NormalExit)
        return -1;
    return setup.exitCode();
}

QStringList userNames(const QString &root)
{
    const auto users = instaide::SyncTree(QFile::encodeName(root).toStdString()).users();
    // An unreadable users list gives one "<damaged>" entry, which no expected list matches.
    if (!users)
        return {"<damaged>"};
    QStringList names;
    for (const auto &user : *users)
        names << QString::fromStdString(user.name);
    return names;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(HandheldSetup, BuildsAndExtendsATreeAndRecordsIt)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/sync";
    ASSERT_EQ(runSetup({"--root", root}), 0);
    EXPECT_TRUE(userNames(root).isEmpty());
    EXPECT_TRUE(QFileInfo(root + "/libinstaide.so").isFile());
    const auto path = platform::RegistryStore()
                          .openKey(platform::sync_software::kCoreKey)
                          .readString(platform::sync_software::kPathValue);
    EXPECT_EQ(path.value_or(QString()), root + "/HotSync");

    ASSERT_EQ(runSetup({"--root", root, "--user=Ann", "--user=", "--user=Cleo"}), 0);
    ASSERT_EQ(runSetup({"--root", root, "--user=Ann"}), 0);
    // Users are kept in order with duplicates and the empty name. Their folders below are "User"
    // for the empty name and "Ann2" for the second Ann.
    EXPECT_EQ(userNames(root), (QStringList {"Ann", "", "Cleo", "Ann"}));
    for (const QString &folder : QStringList {"Ann", "User", "Cleo", "Ann2"}) {
        EXPECT_TRUE(QFileInfo(root + '/' + folder + "/BackUp").isDir()) << folder.toStdString();
        EXPECT_TRUE(QFileInfo(root + '/' + folder + "/Install").isDir()) << folder.toStdString();
    }
}

TEST(HandheldSetup, RefusesBadInputWithoutTouchingTheTree)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/sync";
    ASSERT_EQ(runSetup({"--root", root, "--user=Ann"}), 0);
    const QByteArray before = readAll(root + "/users.txt");

    EXPECT_EQ(runSetup({"--root", root, "--user=Tab\there"}), 1);
    EXPECT_EQ(runSetup({"--root", root, "stray-argument"}), 1);
    EXPECT_EQ(readAll(root + "/users.txt"), before);

    // Overwrites the users list with lines setup cannot read, which must make it refuse to add a
    // user and leave the file untouched.
    QFile list(root + "/users.txt");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write("garbage\n");
    list.close();
    EXPECT_EQ(runSetup({"--root", root, "--user=Bob"}), 1);
    EXPECT_EQ(readAll(root + "/users.txt"), "garbage\n");
}

} // namespace
