/*
 * Tests TDataFile, which ties a TStockData model to one data file. Opening takes an exclusive lock
 * so only one running copy can write; other copies open read-only and notice its saves. A save
 * goes through a temp file and a backup, so stopping at any step leaves the old or the new
 * content. Copy pairs a model with its TDataFile as one running program would, and
 * lockableElsewhere asks the external flock tool whether another process could lock the file.
 * contentTag tells which content a file holds by its first portfolio name. Smaller tests cover
 * file-name helpers, CSV export and the recent-files list.
 */
#include "model_test_support.h"

#include "stockharbour/storage/csv_export.h"
#include "stockharbour/storage/data_file.h"
#include "stockharbour/storage/data_file_format.h"
#include "stockharbour/storage/file_names.h"
#include "stockharbour/storage/recent_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace stockharbour;
using namespace stockharbour::testing;

namespace {

// An unreadable file yields empty bytes, which contentTag then reports as unreadable.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ASSERT inside a void helper leaves only the helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The portfolio name tells the contents apart.
QString contentTag(const QString &path)
{
    TStockData data;
    // A file that fails to parse, or has no portfolio, gives "<unreadable>".
    if (!DataFileFormat::read(readBytes(path), data).ok || data.portfolios.count() == 0)
        return QStringLiteral("<unreadable>");
    return data.portfolios.name(0);
}

} // namespace

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useUsLocale();
        ASSERT_TRUE(dir.isValid());
        // Every test uses Stocks.shd, so its companion files are Stocks.$$1 and Stocks.BAK.
        path = dir.filePath(QStringLiteral("Stocks.shd"));
    }
    void writeContent(const QString &file, const QString &name)
    {
        TStockData data;
        data.resetToDefault();
        data.portfolios.rename(0, name);
        writeBytes(file, DataFileFormat::write(data));
    }

    // One running copy's data and the data file it works on.
    struct Copy {
        explicit Copy(const QString &file) { dataFile.setPath(file); }
        TStockData data;
        // data is declared before dataFile, so it is built first and the reference handed to
        // dataFile is already valid.
        TDataFile dataFile {data};
    };
    // Whether another process could take `file` for writing now.
    static bool lockableElsewhere(const QString &file)
    {
        // With -n, flock fails at once instead of waiting. Exit code 0 means it took the exclusive
        // lock and let it go again, so nothing held the file.
        return QProcess::execute(QStringLiteral("flock"),
                                 {QStringLiteral("-n"), QStringLiteral("-x"), file, QStringLiteral("true")}) == 0;
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(DataFileTest, OpenHoldsTheFileAndASecondCopyIsReadOnly)
{
    writeContent(path, QStringLiteral("Old"));
    Copy firstCopy(path);
    auto &[first, firstFile] = firstCopy;
    ASSERT_TRUE(firstFile.open());
    EXPECT_TRUE(firstFile.isHeld());
    EXPECT_FALSE(firstFile.readOnlyMode());

    // Another process cannot take the file for writing while it is held.
    EXPECT_FALSE(lockableElsewhere(path));

    Copy secondCopy(path);
    auto &[second, secondFile] = secondCopy;
    ASSERT_TRUE(secondFile.open());
    EXPECT_TRUE(secondFile.readOnlyMode());
    EXPECT_FALSE(secondFile.isHeld());
    EXPECT_EQ(second.portfolios.name(0), QStringLiteral("Old"));
    // The read-only copy refuses to save, and it sees no change before the first copy writes.
    EXPECT_FALSE(secondFile.save());
    EXPECT_FALSE(secondFile.watchedFileChanged());

    // The first copy saves; the second sees the change and reloads.
    QThread::msleep(20);
    first.portfolios.rename(0, QStringLiteral("New"));
    ASSERT_TRUE(firstFile.save());
    EXPECT_TRUE(firstFile.isHeld());
    EXPECT_TRUE(secondFile.watchedFileChanged());
    // rememberWatchedTime takes the current file as seen, so the flag clears until the next save.
    secondFile.rememberWatchedTime();
    EXPECT_FALSE(secondFile.watchedFileChanged());
    ASSERT_TRUE(secondFile.open());
    EXPECT_EQ(second.portfolios.name(0), QStringLiteral("New"));
    // Reopening reloads the content, but the copy stays read-only while the first one holds the
    // file.
    EXPECT_TRUE(secondFile.readOnlyMode());

    firstFile.release();
    EXPECT_TRUE(lockableElsewhere(path));
}

TEST_F(DataFileTest, ReadOnlyWhileAnotherProcessHoldsTheFile)
{
    writeContent(path, QStringLiteral("Held"));
    QProcess holder;
    // A separate flock process holds the lock for 30 seconds, and the loop below polls up to 100 ×
    // 20 ms until it has it, so open() runs against a file already held.
    holder.start(QStringLiteral("flock"), {QStringLiteral("-x"), path, QStringLiteral("sleep"), QStringLiteral("30")});
    ASSERT_TRUE(holder.waitForStarted());
    // Wait until the lock is really taken.
    for (int i = 0; i < 100 && lockableElsewhere(path); ++i)
        QThread::msleep(20);
    Copy copy(path);
    auto &[data, file] = copy;
    ASSERT_TRUE(file.open());
    EXPECT_TRUE(file.readOnlyMode());
    EXPECT_EQ(data.portfolios.name(0), QStringLiteral("Held"));
    holder.kill();
    holder.waitForFinished();
}

TEST_F(DataFileTest, FailedOpenKeepsModelAndDisk)
{
    // These bytes do not parse; the failed open must leave both the model and the bytes on disk as
    // they were.
    const QByteArray damaged("\x06\x18Stock Harbour Data File\x1a\x05garbage");
    writeBytes(path, damaged);
    TStockData data;
    data.resetToDefault();
    data.portfolios.rename(0, QStringLiteral("Mine"));
    TDataFile file(data);
    file.setPath(path);
    EXPECT_FALSE(file.open());
    EXPECT_FALSE(file.readOnlyMode());
    EXPECT_FALSE(file.isHeld());
    EXPECT_EQ(data.portfolios.name(0), QStringLiteral("Mine"));
    EXPECT_EQ(readBytes(path), damaged);

    // Opening a missing file fails and does not create it.
    file.setPath(dir.filePath(QStringLiteral("missing.shd")));
    EXPECT_FALSE(file.open());
    EXPECT_FALSE(QFile::exists(file.path()));
}

TEST_F(DataFileTest, SaveLeavesNoCompanionsAndCreatesNewFiles)
{
    TStockData data;
    data.resetToDefault();
    TDataFile file(data);
    file.setPath(path);
    // Saving when no file exists creates it and holds it.
    ASSERT_TRUE(file.save()); // no data file yet
    EXPECT_EQ(contentTag(path), QStringLiteral("Main Portfolio"));
    ASSERT_TRUE(file.save());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Stocks.$$1"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Stocks.BAK"))));
    EXPECT_TRUE(file.isHeld());
}

// Stops a save before each step in turn, as a crash would, and checks that
// the data file then opens with the old or the new content.
TEST_F(DataFileTest, SaveInterruptedAtEveryStepLeavesOldOrNewContent)
{
    const SaveStep steps[] = {SaveStep::WriteTemp, SaveStep::TempWritten, SaveStep::Backup,
                              SaveStep::Replace,   SaveStep::Release,     SaveStep::DeleteBackup};
    // Each pass starts from a fresh "Old" file and stops the save before one step.
    for (SaveStep stop : steps) {
        QFile::remove(path);
        writeContent(path, QStringLiteral("Old"));
        {
            Copy copy(path);
            auto &[data, file] = copy;
            ASSERT_TRUE(file.open());
            data.portfolios.rename(0, QStringLiteral("New"));
            bool stopped = false;
            // The hook runs before each step; true lets the save go on, and false stops it there.
            file.setFaultHook([&](SaveStep step) {
                if (step != stop)
                    return true;
                stopped = true;
                // A crash in the middle of writing leaves half a temp file.
                if (step == SaveStep::TempWritten) {
                    const QString temp = dir.filePath(QStringLiteral("Stocks.$$1"));
                    // Halving the temp file stands for a write cut off partway.
                    QFile::resize(temp, QFileInfo(temp).size() / 2);
                }
                return false;
            });
            EXPECT_FALSE(file.save());
            EXPECT_TRUE(stopped) << "the save never came to step " << static_cast<int>(stop);
        } // the process "dies": everything it held is let go
        const QString tag = contentTag(path);
        EXPECT_TRUE(tag == QStringLiteral("Old") || tag == QStringLiteral("New"))
            << "stopped before step " << static_cast<int>(stop) << ": " << tag.toStdString();
        // The old content survives until Replace has run, so stopping before Release or
        // DeleteBackup finds the new content.
        const bool replaced = stop == SaveStep::Release || stop == SaveStep::DeleteBackup;
        EXPECT_EQ(tag, replaced ? QStringLiteral("New") : QStringLiteral("Old")) << static_cast<int>(stop);

        // The next run opens and saves normally and clears the leftovers.
        Copy copy(path);
        auto &[data, file] = copy;
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.save());
        // Whatever the stopped save left behind is gone after the next normal save.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Stocks.$$1"))));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Stocks.BAK"))));
    }
}

TEST_F(DataFileTest, FailedTempWriteLeavesTheDataFileUntouched)
{
    writeContent(path, QStringLiteral("Old"));
    Copy copy(path);
    auto &[data, file] = copy;
    ASSERT_TRUE(file.open());
    data.portfolios.rename(0, QStringLiteral("New"));
    // A folder in the way of the temp file makes its write fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Stocks.$$1")));
    EXPECT_FALSE(file.save());
    EXPECT_EQ(contentTag(path), QStringLiteral("Old"));
    EXPECT_TRUE(file.isHeld());
}

TEST_F(DataFileTest, SnapshotsLoadReadOnly)
{
    TStockData data;
    data.resetToDefault();
    TDataFile file(data);
    file.setPath(path);
    ASSERT_TRUE(file.save());
    // The .SHS ending marks a snapshot; isSnapshotPath ignores case.
    const QString snapshot = dir.filePath(QStringLiteral("Mar-03-2000.SHS"));
    ASSERT_TRUE(file.writeFile(snapshot));
    // A loaded snapshot is watched and read-only while path() still names the data file, so save()
    // writes to neither.
    ASSERT_TRUE(file.loadFile(snapshot));
    EXPECT_TRUE(file.readOnlyMode());
    EXPECT_EQ(file.watchedPath(), snapshot);
    EXPECT_FALSE(file.save());
    EXPECT_EQ(file.path(), path);

    const QString other = dir.filePath(QStringLiteral("copy.shd"));
    ASSERT_TRUE(file.writeFile(other));
    // A .shd file loads writable.
    ASSERT_TRUE(file.loadFile(other));
    EXPECT_FALSE(file.readOnlyMode());
    EXPECT_FALSE(file.loadFile(dir.filePath(QStringLiteral("nothing.shs"))));
}

TEST(FileNames, ProposalsAndRecentEntries)
{
    useUsLocale();
    QTemporaryDir dir;
    // Proposals count up from Stocks1 and skip names that exist; a trailing slash on the folder
    // makes no difference.
    EXPECT_EQ(FileNames::proposeNewDataFile(dir.path()), dir.filePath(QStringLiteral("Stocks1.shd")));
    QFile(dir.filePath(QStringLiteral("Stocks1.shd"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(FileNames::proposeNewDataFile(dir.path() + QLatin1Char('/')),
              dir.filePath(QStringLiteral("Stocks2.shd")));
    EXPECT_EQ(FileNames::snapshotName(QDate(2000, 3, 3)), QStringLiteral("Mar-03-2000.shs"));
    EXPECT_EQ(FileNames::snapshotName(QDate(2024, 12, 25)), QStringLiteral("Dec-25-2024.shs"));
    // companionPath swaps the extension, or appends one when there is none; the dot in the folder
    // name "a.b" is not taken as an extension.
    EXPECT_EQ(TDataFile::companionPath(QStringLiteral("/a.b/Stocks.shd"), QStringLiteral(".BAK")),
              QStringLiteral("/a.b/Stocks.BAK"));
    EXPECT_EQ(TDataFile::companionPath(QStringLiteral("/a.b/Stocks"), QStringLiteral(".$$1")),
              QStringLiteral("/a.b/Stocks.$$1"));
    EXPECT_TRUE(TDataFile::isSnapshotPath(QStringLiteral("x.ShS")));

    const QString folder = QStringLiteral("/home/u/Documents/Stockharbour Data");
    // Files in the data folder are stored by bare name, with the folder matched regardless of
    // case; other files keep their full path.
    EXPECT_EQ(FileNames::recentEntry(folder + QStringLiteral("/a.shd"), folder), QStringLiteral("a.shd"));
    EXPECT_EQ(FileNames::recentEntry(QStringLiteral("/home/u/documents/stockharbour data/b.shd"), folder),
              QStringLiteral("b.shd"));
    EXPECT_EQ(FileNames::recentEntry(QStringLiteral("/tmp/c.shd"), folder), QStringLiteral("/tmp/c.shd"));
    EXPECT_EQ(FileNames::expandRecentEntry(QStringLiteral("a.shd"), folder), folder + QStringLiteral("/a.shd"));
    EXPECT_EQ(FileNames::expandRecentEntry(QStringLiteral("/tmp/c.shd"), folder), QStringLiteral("/tmp/c.shd"));
}

TEST(CsvExport, CaptionsRowsAndQuoting)
{
    useUsLocale();
    TPortfolio p;
    p.setColumns({{cidName, 0}, {cidSymbol, 0}, {cidAmount, 0}, {cidQuotePrice, 0}, {cidSellPrice, 0}});
    TStockItem *s = p.addStock();
    makeBought(*s, 1500, 10, 12.25);
    s->StockName = QStringLiteral("Smith, Jones \"and\" Co");
    s->Symbol = QStringLiteral("SJC");
    TStockItem *w = p.addStock();
    w->StockName = QStringLiteral("Watch");
    // Quotes inside values are doubled and rows end in CRLF. The position with no purchase leaves
    // its numeric cells empty, and cidAmount is captioned "Shares".
    const QByteArray csv = portfolioCsv(p, nullptr);
    EXPECT_EQ(csv,
              QByteArray("\"Name\",\"Symbol\",\"Shares\",\"Price\",\"Price (Sell)\"\r\n"
                         "\"Smith, Jones \"\"and\"\" Co\",\"SJC\",1500,12.25,\r\n"
                         "\"Watch\",\"\",,,\r\n"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Main.csv"));
    ASSERT_TRUE(exportPortfolio(p, nullptr, file));
    EXPECT_EQ(readBytes(file), csv);
    // Exporting into a folder that does not exist fails.
    EXPECT_FALSE(exportPortfolio(p, nullptr, dir.filePath(QStringLiteral("no/such/folder/x.csv"))));
}

TEST(RecentFiles, NewestFirstAtMostNineKeptInTheRegistry)
{
    QTemporaryDir dir;
    TRecentFiles recent(dir.filePath(QStringLiteral("registry")));
    // Eleven adds keep the newest nine, file11 down to file3. FILE5 then replaces file5, matched
    // regardless of case, and goes to the front, so the list still holds nine.
    for (int i = 1; i <= 11; ++i)
        recent.add(QStringLiteral("file%1.shd").arg(i));
    recent.add(QStringLiteral("FILE5.shd"));
    ASSERT_EQ(recent.entries().size(), 9);
    EXPECT_EQ(recent.entries().front(), QStringLiteral("FILE5.shd"));
    EXPECT_EQ(recent.entries()[1], QStringLiteral("file11.shd"));
    EXPECT_EQ(recent.entries().count(QStringLiteral("file5.shd")), 0);
    ASSERT_TRUE(recent.save());
    recent.remove(QStringLiteral("file11.shd"));
    ASSERT_TRUE(recent.save());

    TRecentFiles again(dir.filePath(QStringLiteral("registry")));
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.entries(), recent.entries());
    // Removing file11 leaves eight, and a fresh load from the registry file gives the same list.
    EXPECT_EQ(again.entries().size(), 8);
}

TEST_F(DataFileTest, OddFilesFailWithoutBlocking)
{
    TStockData data;
    TDataFile file(data);
    const QString fifo = dir.filePath(QStringLiteral("pipe.shd"));
    // A FIFO with no writer could block a plain open; both open and loadFile must fail instead.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    file.setPath(fifo);
    EXPECT_FALSE(file.open());
    EXPECT_FALSE(file.loadFile(fifo));
    // A directory as the path fails as well.
    file.setPath(dir.path());
    EXPECT_FALSE(file.open());
}

TEST_F(DataFileTest, NeverSavesOverAFileAnotherCopyHolds)
{
    writeContent(path, QStringLiteral("Theirs"));
    Copy theirsCopy(path);
    auto &[theirs, holder] = theirsCopy;
    ASSERT_TRUE(holder.open());

    const QString other = dir.filePath(QStringLiteral("other.shd"));
    writeContent(other, QStringLiteral("Mine"));
    TStockData mine;
    TDataFile file(mine);
    ASSERT_TRUE(file.loadFile(other));
    ASSERT_FALSE(file.readOnlyMode());
    // Pointing a writable file at a path another copy holds must not let save() overwrite it or
    // leave a temp file.
    file.setPath(path);
    EXPECT_FALSE(file.save());
    EXPECT_EQ(contentTag(path), QStringLiteral("Theirs"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Stocks.$$1"))));
}

// A second copy starting at any moment of a save finds the data file held:
// it opens read-only with the old or the new content, and the saving copy
// stays the only writer.
TEST_F(DataFileTest, ASecondCopyStartingDuringASaveIsReadOnly)
{
    const SaveStep steps[] = {SaveStep::WriteTemp, SaveStep::TempWritten, SaveStep::Backup,
                              SaveStep::Replace,   SaveStep::Release,     SaveStep::DeleteBackup};
    for (SaveStep during : steps) {
        SCOPED_TRACE(static_cast<int>(during));
        QFile::remove(path);
        writeContent(path, QStringLiteral("Old"));
        Copy copy(path);
        auto &[data, file] = copy;
        ASSERT_TRUE(file.open());
        data.portfolios.rename(0, QStringLiteral("New"));
        Copy otherCopy(path);
        auto &[otherData, other] = otherCopy;
        // At the chosen step the second copy opens, and it must come out read-only and not holding
        // the file.
        file.setFaultHook([&](SaveStep step) {
            if (step == during) {
                EXPECT_TRUE(other.open());
                EXPECT_TRUE(other.readOnlyMode());
                EXPECT_FALSE(other.isHeld());
            }
            return true;
        });
        ASSERT_TRUE(file.save());
        EXPECT_TRUE(file.isHeld());
        EXPECT_FALSE(file.readOnlyMode());
        // A failed read leaves no portfolio, so seen stays empty and the check below fails.
        const QString seen = otherData.portfolios.count() ? otherData.portfolios.name(0) : QString();
        EXPECT_TRUE(seen == QStringLiteral("Old") || seen == QStringLiteral("New")) << seen.toStdString();
        // Nothing but the first copy can lock the file now.
        EXPECT_FALSE(lockableElsewhere(path));
        // With the hook cleared, a further save checks that the first copy still writes normally.
        file.setFaultHook({});
        data.portfolios.rename(0, QStringLiteral("Again"));
        ASSERT_TRUE(file.save());
        EXPECT_EQ(contentTag(path), QStringLiteral("Again"));
    }
}

TEST_F(DataFileTest, SaveAsMovesTheHoldOrPutsThePathBack)
{
    writeContent(path, QStringLiteral("Old"));
    Copy copy(path);
    auto &[data, file] = copy;
    ASSERT_TRUE(file.open());

    const QString other = dir.filePath(QStringLiteral("Other.shd"));
    // saveAs writes the current content to the new path and moves the hold there.
    ASSERT_TRUE(file.saveAs(other));
    EXPECT_EQ(file.path(), other);
    EXPECT_EQ(contentTag(other), QStringLiteral("Old"));
    // The old file is free now; the new one is held.
    Copy probeCopy(path);
    auto &[probe, probeFile] = probeCopy;
    ASSERT_TRUE(probeFile.open());
    EXPECT_FALSE(probeFile.readOnlyMode());

    // A target another copy holds is refused, and the path goes back.
    data.portfolios.rename(0, QStringLiteral("Mine"));
    // probeFile now holds the old path, so saveAs is refused, the path goes back to Other.shd and
    // the hold on it is kept; the following save writes "Mine" there.
    EXPECT_FALSE(file.saveAs(path));
    EXPECT_EQ(file.path(), other);
    EXPECT_TRUE(file.isHeld());
    EXPECT_EQ(contentTag(path), QStringLiteral("Old"));
    EXPECT_TRUE(file.save());
    EXPECT_EQ(contentTag(other), QStringLiteral("Mine"));
}
