/*
 * Covers what loading does when the data file is good, damaged, missing or has a blank first line.
 * Bytes are written into a temporary directory, loaded with loadFile or a GroupListLoader built on
 * that directory, and then the outcome, the path actually read, the categories, the feedback
 * messages and the files left beside the data file are checked. Passing true to loadFile is what
 * makes a good load write the .~bk backup, as the first case shows.
 */
#include "clipsheaf/model/group_list_loader.h"
#include "clipsheaf/model/group_list_writer.h"
#include "clipsheaf/model/messages.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clipsheaf;
using namespace clipsheaf::testing;
using Outcome = GroupListLoader::Outcome;

namespace {
// Expected damage message: the fixed lead, the quoted path of the .corrupt copy, then the request
// text.
QString corruptMessage(const QString &path)
{
    return QString::fromLatin1(msg::kCorruptCopied) + " \"" + path + ".corrupt\"" +
        QString::fromLatin1(msg::kCorruptRequest);
}

// Two well-formed categories of one item each, with the trailer; serves as the good file and as
// the backup.
QByteArray goodFile()
{
    return "First\r\n0\r\n0\r\n1\r\none\r\n1\r\nfirst text\r\n0000\r\n"
           "Second\r\n0\r\n0\r\n1\r\ntwo\r\n1\r\nsecond text\r\n0000\r\nCS: 2.0\r\n";
}
} // namespace

TEST(LoadRecovery, GoodLoadWritesTheBackup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    writeBytes(path, goodFile());
    writeBytes(path + ".~bk", "older backup");
    // A good load with true replaces the old backup with the file's own bytes, makes the first
    // category current and leaves no unsaved changes.
    const auto loaded = loadFile(path, true);
    auto &[list, feedback, result] = *loaded;
    EXPECT_EQ(result.outcome, Outcome::Loaded);
    EXPECT_TRUE(result.backupWritten);
    EXPECT_EQ(readBytes(path + ".~bk"), goodFile());
    EXPECT_EQ(list.currentCategory(), 0);
    EXPECT_FALSE(list.unsavedChanges());

    // The same good file loaded without the flag writes no backup.
    QTemporaryDir other;
    writeBytes(other.filePath("data.db"), goodFile());
    loadFile(other.filePath("data.db"));
    EXPECT_FALSE(QFileInfo::exists(other.filePath("data.db.~bk")));
}

TEST(LoadRecovery, DamagedFilesAreCopiedAsideAndTheBackupIsLoaded)
{
    // Each file breaks the format at a different point, as its comment says.
    const QByteArray damaged[] = {
        "First\r\n0\r\n0\r\nthree\r\n", // count not an integer
        "First\r\n0\r\nx\r\n1\r\n", // locked not an integer
        "First\r\n0\r\n0\r\n3\r\none\r\n1\r\nfirst text\r\n0000\r\n", // fewer items than counted
        "First\r\n0\r\n0\r\n1\r\none\r\n5\r\nshort\r\n", // fewer text lines than counted
        "First\r\n0\r\n0\r\n1\r\none\r\nN\r\nx\r\n0000\r\n", // line count not an integer
        "First\r\n0\r\n0\r\n1\r\none\r\n1\r\nt\r\n5000\r\n", // extra text missing
    };
    for (const QByteArray &bytes : damaged) {
        QTemporaryDir dir;
        const QString path = dir.filePath("data.db");
        writeBytes(path + ".~bk", goodFile());
        writeBytes(path, bytes);
        const auto loaded = loadFile(path, true);
        auto &[list, feedback, result] = *loaded;
        // The damaged bytes are copied to .corrupt, the backup is loaded instead without being
        // backed up again, and the feedback gives the damage error followed by the backup notice.
        EXPECT_EQ(readBytes(path + ".corrupt"), bytes);
        EXPECT_EQ(readBytes(path), bytes) << "the damaged file itself is left alone";
        EXPECT_EQ(result.outcome, Outcome::Loaded) << bytes.constData();
        EXPECT_TRUE(result.fromBackup);
        EXPECT_EQ(result.path, path + ".~bk");
        EXPECT_FALSE(result.backupWritten);
        EXPECT_EQ(list.categoryNames(), (QStringList {"First", "Second"}));
        ASSERT_EQ(feedback.messages.size(), 2) << bytes.constData();
        EXPECT_EQ(feedback.messages[0], qMakePair(QString("Error"), corruptMessage(path)));
        EXPECT_EQ(feedback.messages[1], qMakePair(QString("Information"), QString::fromLatin1(msg::kLoadingBackup)));
        EXPECT_FALSE(QFileInfo::exists(path + ".~bk.~bk"));
    }
}

TEST(LoadRecovery, WithoutBackupTheListKeepsWhatWasRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    // Kept is whole; Broken has a non-integer item count, so reading stops there.
    const QByteArray bytes = "Kept\r\n0\r\n0\r\n1\r\nalias\r\n1\r\nt\r\n0000\r\nBroken\r\n0\r\n0\r\nzz\r\n";
    writeBytes(path, bytes);
    const auto loaded = loadFile(path, true);
    auto &[list, feedback, result] = *loaded;
    // With no backup the load fails, yet the categories read before the damage stay in the list
    // and no backup file is created.
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(result.path, path);
    EXPECT_EQ(list.categoryNames(), QStringList {"Kept"});
    EXPECT_EQ(feedback.texts(), (QStringList {corruptMessage(path), QString::fromLatin1(msg::kNoBackup)}));
    EXPECT_EQ(readBytes(path + ".corrupt"), bytes);
    EXPECT_FALSE(QFileInfo::exists(path + ".~bk"));
}

TEST(LoadRecovery, MissingFileFallsBackToTheDefaultThenStartsAfresh)
{
    QTemporaryDir dir;
    // The named file is missing but the default one exists: that one is read.
    writeBytes(dir.filePath("data.db"), goodFile());
    RecordingFeedback feedback;
    PasteList list;
    // The named file is missing, so the loader reads data.db in its own directory and reports
    // nothing.
    auto result = GroupListLoader(feedback, dir.path(), false).load(list, dir.filePath("gone.db"));
    EXPECT_EQ(result.outcome, Outcome::Loaded);
    EXPECT_EQ(result.path, dir.filePath("data.db"));
    EXPECT_TRUE(feedback.messages.isEmpty());

    // Neither exists: one empty category is made and saved at the default path.
    QTemporaryDir empty;
    // The feedback object is reused, and since the first load gave no messages, the only one seen
    // comes from this load.
    result = GroupListLoader(feedback, empty.path(), false).load(list, empty.filePath("gone.db"));
    EXPECT_EQ(result.outcome, Outcome::CreatedNew);
    EXPECT_EQ(result.path, empty.filePath("data.db"));
    EXPECT_EQ(feedback.texts(), QStringList {QString::fromLatin1(msg::kDataFileNotFound)});
    EXPECT_EQ(list.categoryNames(), QStringList {"Category1"});
    // The fresh list is saved at once in the usual layout, which is why it has no unsaved changes.
    EXPECT_EQ(readBytes(empty.filePath("data.db")), QByteArray("Category1\r\n0\r\n0\r\n0\r\nCS: 2.0\r\n"));
    EXPECT_FALSE(list.unsavedChanges());
}

TEST(LoadRecovery, BlankFirstLineStartsAfreshButKeepsTheOldBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mine.db");
    // A first line of spaces gives no category name, so the load starts over with Category1 at the
    // given path and keeps the old bytes in .corrupt.
    const QByteArray bytes = "   \r\n0\r\n0\r\n0\r\n";
    writeBytes(path, bytes);
    const auto loaded = loadFile(path);
    auto &[list, feedback, result] = *loaded;
    EXPECT_EQ(result.outcome, Outcome::CreatedNew);
    EXPECT_EQ(result.path, path);
    EXPECT_EQ(readBytes(path + ".corrupt"), bytes);
    EXPECT_EQ(list.categoryNames(), QStringList {"Category1"});
}
