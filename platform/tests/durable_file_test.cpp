/*
 * Tests DurableFile::write. Content is replaced through a temporary file beside the target,
 * keeping its mode and owner and following symbolic links. When the folder is not writable the
 * file is written in place, and anything that is not a regular file is refused. Tests hook
 * beforeReplace to inspect the disk between writing the temporary file and replacing the target.
 * Steps that need a second user go through asPlainUser and kNobody.
 */
#include "platform/core/durable_file.h"
#include "platform/testing/file_system_cases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using platform::DurableFile;
using platform::testing::asPlainUser;
using platform::testing::inodeOf;
using platform::testing::kNobody;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // The marker makes an unreadable file fail comparisons instead of passing as empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // An ASSERT in a void helper only leaves the helper; the calling test goes on after a failed
    // open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A folder that another user can reach (test folders are private otherwise).
struct SharedFolder {
    QTemporaryDir dir;
    // 0755 lets another user enter and read the folder; QTemporaryDir still removes it at
    // destruction.
    SharedFolder() { ::chmod(QFile::encodeName(dir.path()).constData(), 0755); }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

TEST(DurableFile, ReplacesTheContentKeepingTheModeAndLeavingNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    writeFile(path, "old content that is longer");
    ::chmod(QFile::encodeName(path).constData(), 0640);

    DurableFile file;
    bool sawOldFile = false;
    // beforeReplace runs after the temporary file is complete but before it takes the target's
    // name, so both files are on disk at once.
    file.beforeReplace = [&] {
        // The new bytes are whole beside the untouched old file.
        sawOldFile =
            readAll(path) == "old content that is longer" && readAll(DurableFile::temporaryPathFor(path)) == "new";
    };
    const DurableFile::Result r = file.write(path, "new");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.way, DurableFile::Way::Replaced);
    EXPECT_TRUE(sawOldFile);
    EXPECT_EQ(readAll(path), "new");
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Masking with 07777 drops the file-type bits, leaving permission, setuid, setgid and sticky
    // bits; the 0640 set before the write must survive the replacement.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_FALSE(QFileInfo::exists(DurableFile::temporaryPathFor(path)));

    // A new file is made too.
    ASSERT_TRUE(file.write(dir.filePath("fresh.db"), "x").ok);
    EXPECT_EQ(readAll(dir.filePath("fresh.db")), "x");
}

TEST(DurableFile, TakesOverWhatAKilledSaveLeftAndNeverWritesThroughItsLink)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db"), elsewhere = dir.filePath("elsewhere");
    writeFile(path, "old");
    writeFile(elsewhere, "keep");
    // A symbolic link sits at the temporary name, as a killed save might leave. The write must not
    // write through it, so elsewhere keeps its content and the link is gone afterwards.
    ASSERT_TRUE(QFile::link(elsewhere, DurableFile::temporaryPathFor(path)));
    ASSERT_TRUE(DurableFile().write(path, "new").ok);
    EXPECT_EQ(readAll(path), "new");
    EXPECT_EQ(readAll(elsewhere), "keep");
    EXPECT_FALSE(QFileInfo::exists(DurableFile::temporaryPathFor(path)));
}

TEST(DurableFile, WritesThroughSymbolicLinksToTheirTarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("synced"));
    const QString real = dir.filePath("synced/data.db");
    writeFile(real, "old");
    // A relative link to a second link that names the real file.
    ASSERT_EQ(::symlink("synced/data.db", QFile::encodeName(dir.filePath("middle")).constData()), 0);
    ASSERT_EQ(::symlink("middle", QFile::encodeName(dir.filePath("data.db")).constData()), 0);

    // targetOf follows both links, data.db to middle to synced/data.db, each resolved relative to
    // the folder of the link.
    EXPECT_EQ(DurableFile::targetOf(dir.filePath("data.db")), real);
    const DurableFile::Result r = DurableFile().write(dir.filePath("data.db"), "new");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(readAll(real), "new");
    // Both links stay links; only the final file changes, and its temporary name is made beside
    // the real file, not beside the link.
    EXPECT_TRUE(QFileInfo(dir.filePath("data.db")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath("middle")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(DurableFile::temporaryPathFor(real)));

    // A link whose file is not there yet makes that file.
    ASSERT_EQ(::symlink("synced/later.db", QFile::encodeName(dir.filePath("later")).constData()), 0);
    // A dangling link still names a target, and the write creates that file instead of replacing
    // the link.
    ASSERT_TRUE(DurableFile().write(dir.filePath("later"), "made").ok);
    EXPECT_EQ(readAll(dir.filePath("synced/later.db")), "made");
    EXPECT_TRUE(QFileInfo(dir.filePath("later")).isSymLink());
}

TEST(DurableFile, WritesInPlaceInAFolderTheUserCannotWrite)
{
    SharedFolder shared;
    const QString folder = shared.path("readonly");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/tree.pdb", link = folder + "/hard-link.pdb";
    writeFile(path, "old content, longer than the new");
    // The hard link shares the inode, so it sees the new content only if the file is written in
    // place rather than replaced.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    // As root, ownership moves to kNobody so the plain user can write the file itself though not
    // its folder.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    }
    const ino_t inode = inodeOf(path);
    // Without write permission on the folder, no temporary file can be made beside the target, so
    // the write must fall back to WrittenInPlace.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

    EXPECT_TRUE(asPlainUser([&] {
        const DurableFile::Result r = DurableFile().write(path, "new");
        return r.ok && r.way == DurableFile::Way::WrittenInPlace;
    }));
    EXPECT_EQ(readAll(path), "new");
    // An unchanged inode shows that the file was rewritten, not replaced by a new one.
    EXPECT_EQ(inodeOf(path), inode);
    EXPECT_EQ(readAll(link), "new");
    EXPECT_FALSE(QFileInfo::exists(DurableFile::temporaryPathFor(path)));

    // A file the user cannot write either still fails, with the reason.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // With neither the folder nor the file writable, both ways fail, and the old content stays.
    EXPECT_TRUE(asPlainUser([&] { return !DurableFile().write(path, "newer").ok; }));
    EXPECT_EQ(readAll(path), "new");
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST(DurableFile, KeepsAnotherUsersOwnership)
{
    // Handing a file to another user needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can hand a file to another user";
    SharedFolder shared;
    const QString path = shared.path("theirs.db");
    writeFile(path, "old");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    // A file made by root would belong to root, so a replacing write has to restore the old uid
    // and gid for this check to pass.
    ASSERT_TRUE(DurableFile().write(path, "new").ok);
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_uid, kNobody);
    // kNobody serves as both user and group id, hence the cast for the group comparison.
    EXPECT_EQ(info.st_gid, gid_t(kNobody));
    EXPECT_EQ(readAll(path), "new");
}

TEST(DurableFile, RefusesWhatIsNotARegularFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Both a FIFO and a directory are refused; for the FIFO the error text gives the reason.
    const DurableFile::Result r = DurableFile().write(fifo, "x");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("not a regular file")) << r.error.toStdString();
    EXPECT_FALSE(DurableFile().write(dir.path(), "x").ok);
}

TEST(DurableFile, AskedPermissionsHoldForNewAndReplacedFilesAlike)
{
    QTemporaryDir dir;
    const QFile::Permissions privateFile = QFile::ReadOwner | QFile::WriteOwner;
    const auto modeOf = [](const QString &path) {
        struct stat info { };
        // 07777 is returned when stat fails, a mode that no expected value equals.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 07777;
    };
    const QString fresh = dir.filePath("fresh");
    const QString old = dir.filePath("old");
    writeFile(old, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0644), 0);
    // The same settings are tried on a path that does not exist yet and on one already at 0644,
    // which the asked permissions must override.
    for (const QString &path : {fresh, old}) {
        DurableFile file;
        file.permissions = privateFile;
        // Already private while the content waits under its temporary name.
        mode_t waiting = 07777;
        file.beforeReplace = [&] { waiting = modeOf(DurableFile::temporaryPathFor(path)); };
        ASSERT_TRUE(file.write(path, "new").ok) << path.toStdString();
        // The temporary file already has 0600 before it takes the target's name, so the content is
        // never exposed under wider permissions.
        EXPECT_EQ(waiting, 0600u) << path.toStdString();
        EXPECT_EQ(modeOf(path), 0600u) << path.toStdString();
        EXPECT_EQ(readAll(path), "new");
    }
}

TEST(DurableFile, FlushHelpersWriteTheWholeContentFromTheStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("held");
    writeFile(path, "older and longer content");
    // Just opened, the descriptor is at offset 0 and the file is emptied first, so only "new" may
    // remain afterwards, with no tail of the older text.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 0), 0);
    EXPECT_TRUE(DurableFile::writeAndFlush(fd, "new"));
    ::close(fd);
    EXPECT_EQ(readAll(path), "new");
    EXPECT_TRUE(DurableFile::flushFolderOf(path));
    // Flushing a folder that does not exist reports failure.
    EXPECT_FALSE(DurableFile::flushFolder(dir.filePath("missing")));
}
