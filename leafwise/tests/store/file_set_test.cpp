// What the two files of a note database hold and which files the store
// agrees to open: copies of the pair, folders the user cannot write, and
// names that are not regular files.
#include "leafwise/store/note_database.h"
#include "leafwise/store/note_store.h"

#include "platform/testing/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace leafwise;

namespace {

NoteRecord titled(const QString &title)
{
    NoteRecord r;
    r.title = title;
    r.body = QStringLiteral("{\\rtf1 %1 %2}").arg(title, QString(800, 'x'));
    return r;
}

// Copies only the ".isd" and ".ism" files, as a user backing up the pair
// would, and opens the copy.
void expectCopyOfPairHolds(const QString &database, const QString &copyFolder, const QMap<QString, QString> &notes)
{
    const StoreFiles files = StoreFiles::forPath(database);
    QDir().mkpath(copyFolder);
    const QString copy = copyFolder + "/copy.isd";
    for (const QString &name : {copy, copyFolder + "/copy.ism"})
        QFile::remove(name);
    ASSERT_TRUE(QFile::copy(files.dataPath, copy));
    ASSERT_TRUE(QFile::copy(files.descriptorPath, copyFolder + "/copy.ism"));
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(copy), StoreResult::Ok) << db.openError().toStdString();
    EXPECT_EQ(db.store()->count(), notes.size());
    for (auto it = notes.begin(); it != notes.end(); ++it) {
        ASSERT_EQ(db.get(it.key()), NoteDatabase::kFound) << it.key().toStdString();
        ASSERT_EQ(db.record().title.toStdString(), it.value().toStdString()) << it.key().toStdString();
    }
}

TEST(FileSet, PairAloneHoldsEveryFlushedNoteWhileTheDatabaseIsOpen)
{
    QTemporaryDir dir;
    const QString database = dir.filePath("live.isd");
    NoteDatabase writer;
    ASSERT_EQ(writer.openDatabaseFiles(database), StoreResult::Ok);
    // A second opener that has read, as a second window or copy would.
    NoteDatabase reader;
    ASSERT_EQ(reader.openDatabaseFiles(database), StoreResult::Ok);
    QMap<QString, QString> notes;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 60; ++i) {
            const QString key = QStringLiteral("k%1").arg((round * 37 + i) % 100);
            const QString title = QStringLiteral("round %1 note %2").arg(round).arg(i);
            ASSERT_EQ(writer.put(key, titled(title)), StoreResult::Ok);
            notes[key] = title;
        }
        const QString gone = notes.firstKey();
        ASSERT_EQ(writer.remove(gone), StoreResult::Ok);
        ASSERT_EQ(writer.flush(), StoreResult::Ok);
        notes.remove(gone);
        ASSERT_EQ(reader.get(notes.lastKey()), NoteDatabase::kFound);
        SCOPED_TRACE(round);
        expectCopyOfPairHolds(database, dir.filePath(QStringLiteral("copy%1").arg(round)), notes);
    }
}

// Runs the open probe as `user` ("-": as we are) and returns its line.
QString probe(const QString &user, const QString &database, const QString &key)
{
    QProcess p;
    p.start(platform::testing::builtExecutable("leafwise_open_probe"), {user, database, key});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("probe did not finish");
    if (p.exitCode() != 0)
        return QStringLiteral("probe exit %1").arg(p.exitCode());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Leaves the records file in write-ahead-log mode, as earlier versions of
// the store kept it.
void makeWriteAheadLogFile(const QString &dataPath)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dataPath).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    QFile f(dataPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_EQ(f.read(20).at(18), 2) << "still in rollback mode";
}

TEST(FileSet, DatabaseLeftInWriteAheadLogModeIsSwitchedWhenOpenedForWriting)
{
    QTemporaryDir dir;
    const QString database = dir.filePath("earlier.isd");
    {
        NoteDatabase db;
        ASSERT_EQ(db.openDatabaseFiles(database), StoreResult::Ok);
        ASSERT_EQ(db.put("old", titled("old")), StoreResult::Ok);
    }
    makeWriteAheadLogFile(database);
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(database), StoreResult::Ok) << db.openError().toStdString();
    EXPECT_FALSE(db.isReadOnly());
    ASSERT_EQ(db.put("new", titled("new")), StoreResult::Ok);
    expectCopyOfPairHolds(database, dir.filePath("copy"), {{"old", "old"}, {"new", "new"}});
}

TEST(FileSet, DatabaseInAFolderTheUserCannotWriteOpensReadOnly)
{
    // The suite runs as the super-user, whom permissions do not bind: the
    // open then runs in a process that has become an ordinary user.
    QString user = QStringLiteral("-");
    if (geteuid() == 0) {
        if (!getpwnam("nobody"))
            GTEST_SKIP() << "running as root and there is no user \"nobody\" to open the database as";
        user = QStringLiteral("nobody");
    }
    QTemporaryDir dir;
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    struct Case {
        const char *name;
        bool earlierWriteAheadLog; // left in that mode by an earlier version
    };
    for (const Case &c : {Case {"current", false}, Case {"earlier", true}}) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString database = folder + "/Sample.isd";
        {
            NoteDatabase db;
            ASSERT_EQ(db.openDatabaseFiles(database), StoreResult::Ok);
            ASSERT_EQ(db.put("k1", titled("kept")), StoreResult::Ok);
        }
        if (c.earlierWriteAheadLog)
            makeWriteAheadLogFile(database);
        for (const QString &name : QDir(folder).entryList(QDir::Files))
            ASSERT_EQ(chmod(QFile::encodeName(folder + "/" + name).constData(), 0444), 0);
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
        const QStringList before = QDir(folder).entryList(QDir::Files);

        EXPECT_EQ(probe(user, database, "k1").toStdString(), "result=0 readonly=1 found=1 title=kept put=20");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }
}

TEST(FileSet, NamesThatAreNotRegularFilesAreRefusedWithoutOpeningThem)
{
    QTemporaryDir dir;
    {
        NoteDatabase db;
        ASSERT_EQ(db.openDatabaseFiles(dir.filePath("real.isd")), StoreResult::Ok);
    }
    // A FIFO as descriptor: opening it for reading would wait for a writer.
    // The writer here notes whether a reader came before the store returned.
    const QString fifo = dir.filePath("pipe.ism");
    ASSERT_TRUE(QFile::copy(dir.filePath("real.isd"), dir.filePath("pipe.isd")));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    std::atomic<bool> storeReturned {false};
    std::atomic<bool> readerBeforeReturn {false};
    std::thread writer([&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_CLOEXEC);
        readerBeforeReturn = !storeReturned;
        if (fd >= 0)
            ::close(fd);
    });
    NoteDatabase db;
    const StoreResult result = db.openDatabaseFiles(dir.filePath("pipe.isd"));
    const QString error = db.openError();
    storeReturned = true;
    // Let the writer go.
    const int release = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    ::close(release);
    EXPECT_FALSE(readerBeforeReturn) << "the store opened the FIFO";
    EXPECT_EQ(result, StoreResult::NotOurs);
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(error.contains("not a regular file")) << error.toStdString();

    // Other kinds, as descriptor and as records file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ism"));
    ASSERT_TRUE(QFile::copy(dir.filePath("real.isd"), dir.filePath("folder.isd")));
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("device.ism")));
    ASSERT_TRUE(QFile::copy(dir.filePath("real.isd"), dir.filePath("device.isd")));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("fiforecords.isd")).constData(), 0600), 0);
    for (const char *name : {"folder.isd", "device.isd", "fiforecords.isd"}) {
        NoteDatabase other;
        EXPECT_EQ(other.openDatabaseFiles(dir.filePath(name)), StoreResult::NotOurs) << name;
        EXPECT_TRUE(other.openError().contains("not a regular file")) << name << other.openError().toStdString();
    }
    // Creating beside a descriptor that is no file is refused as well.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("new.ism")));
    QString why;
    EXPECT_EQ(NoteStore::create(dir.filePath("new.isd"), {}, &why), StoreResult::NotOurs);
    EXPECT_TRUE(why.contains("not a regular file")) << why.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("new.isd")));
}

} // namespace
