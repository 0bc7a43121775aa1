/*
 * Tests the note storage layer against real files in a fresh temporary folder for each test.
 * NoteDatabase is driven through openDatabaseFiles, put, get, remove and its in-memory record
 * buffer. NoteStore is reached through db.store() or its static open and create, which covers open
 * modes, batches, key listings and the plain-text copy of each body. A database is a pair of
 * files, the records file and a descriptor beside it, and StoreFiles::forPath derives both names
 * from one path. Several tests close a database by letting it go out of scope before they reopen
 * it or edit its files.
 */
#include "leafwise/store/leafwise_settings.h"
#include "leafwise/store/note_database.h"
#include "leafwise/store/note_store.h"
#include "leafwise/store/record_keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace leafwise;

namespace {

// Every field except the reserved ones is set, and the kind tag also goes into the title, so
// records made from the same tag compare equal and records from different tags differ. The title
// mixes accented, currency and CJK characters to check that non-ASCII text survives a store round
// trip.
NoteRecord sampleRecord(const QString &tag)
{
    NoteRecord r;
    r.kindTag = tag;
    r.title = QStringLiteral("Title of %1 \u00e9\u20ac\u4e2d").arg(tag);
    r.body = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello \\b world\\b0\\par}");
    r.links = QStringLiteral("links");
    r.indexValue = QStringLiteral("Urgent");
    r.createdOn = QStringLiteral("36892.");
    r.modifiedOn = QStringLiteral("36892.5");
    r.dueDate = QStringLiteral("January 2, 2001");
    return r;
}

// QTemporaryDir gives each test its own empty folder, deleted with the fixture; path() places a
// file name inside it, notes.isd by default.
class NoteStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name = QStringLiteral("notes.isd")) const { return dir.filePath(name); }
};

TEST_F(NoteStoreTest, FileSetIsCreatedOnFirstOpenAndHoldsNoSectionsYet)
{
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
    EXPECT_TRUE(QFileInfo::exists(path("notes.isd")));
    EXPECT_TRUE(QFileInfo::exists(path("notes.ism")));
    // A newly made database has no sections record; the check compares only against kFound, so any
    // not-found code passes.
    EXPECT_NE(db.get(RecordKeys::kSections), NoteDatabase::kFound);
    db.close();
    // Closed, the database is exactly its two files, also after a reader.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList {"notes.isd", "notes.ism"}));
    // After close, a ReadOnly NoteStore must still open and must refuse a put with Failed. After
    // reset it must leave no extra file behind, so the listing below matches the one taken before.
    StoreResult result;
    auto reader = NoteStore::open(path(), StoreOpenMode::ReadOnly, &result);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->put("k", NoteRecord()), StoreResult::Failed);
    reader.reset();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), files);
}

TEST_F(NoteStoreTest, UpperCaseExtensionGivesUpperCaseDescriptor)
{
    // The descriptor extension follows the case of the given one (.ISD gives .ISM), base drops the
    // extension, and a path with no extension gets the upper-case data extension.
    const StoreFiles files = StoreFiles::forPath(QStringLiteral("/x/Work.ISD"));
    EXPECT_EQ(files.descriptorPath, QStringLiteral("/x/Work.ISM"));
    EXPECT_EQ(files.base, QStringLiteral("/x/Work"));
    EXPECT_EQ(StoreFiles::forPath(QStringLiteral("/x/Work")).dataPath, QStringLiteral("/x/Work.ISD"));
}

TEST_F(NoteStoreTest, PutGetReplaceDeleteKeepAllElevenFields)
{
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
    // The eleven fields are the eight that sampleRecord fills plus the three reserved ones set
    // here.
    NoteRecord r = sampleRecord("LFW1");
    r.reserved1 = "r1";
    r.reserved2 = "r2";
    r.reserved3 = "r3";
    ASSERT_EQ(db.put("45000.5", r), StoreResult::Ok);
    // Clearing the buffer first means the equality check below can only pass if get loaded the
    // record from the store.
    db.clearRecordInMemory();
    ASSERT_EQ(db.get("45000.5"), NoteDatabase::kFound);
    EXPECT_EQ(db.record(), r);

    r.title = "Replaced";
    // A put to an existing key replaces the record, so the count stays 1.
    ASSERT_EQ(db.put("45000.5", r), StoreResult::Ok);
    ASSERT_EQ(db.get("45000.5"), NoteDatabase::kFound);
    EXPECT_EQ(db.record().title, "Replaced");
    EXPECT_EQ(db.store()->count(), 1);

    // Keys are exact: no prefix or case match.
    EXPECT_NE(db.get("45000."), NoteDatabase::kFound);
    EXPECT_NE(db.get("45000.50"), NoteDatabase::kFound);

    EXPECT_EQ(db.remove("45000.5"), StoreResult::Ok);
    EXPECT_NE(db.get("45000.5"), NoteDatabase::kFound);
    // Removing a record also removes its plain-text copy.
    EXPECT_FALSE(db.store()->plainText("45000.5").has_value());
}

TEST_F(NoteStoreTest, FailedGetLeavesTheBufferAsItWas)
{
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
    // record() returns a writable buffer; a get that misses must leave the value set here in
    // place.
    db.record().title = "kept";
    EXPECT_NE(db.get("missing"), NoteDatabase::kFound);
    EXPECT_EQ(db.record().title, "kept");
    db.clearRecordInMemory();
    EXPECT_EQ(db.record(), NoteRecord());
}

TEST_F(NoteStoreTest, RecordsSurviveCloseAndReopen)
{
    {
        NoteDatabase db;
        ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
        // The inner scope ends the first NoteDatabase, so the 50 puts are read back only through a
        // fresh open of the same files.
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(db.put(QString::number(i), sampleRecord(QString::number(i))), StoreResult::Ok);
    }
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
    EXPECT_EQ(db.store()->count(), 50);
    ASSERT_EQ(db.get("17"), NoteDatabase::kFound);
    EXPECT_EQ(db.record(), sampleRecord("17"));
}

TEST_F(NoteStoreTest, PlainTextCopyFollowsEveryPut)
{
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
    NoteRecord r;
    // The plain-text copy is converted from RTF: the font table is dropped, \par becomes a newline
    // and \'e9 becomes é.
    r.body = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 First\\par Second \\'e9\\par}";
    ASSERT_EQ(db.put("k", r), StoreResult::Ok);
    EXPECT_EQ(db.store()->plainText("k").value(), QStringLiteral("First\nSecond \u00e9"));
    // A body that is not RTF is copied verbatim. The second put replaces the first copy rather
    // than adding one, so exactly one key is visited below.
    r.body = "not rtf at all";
    ASSERT_EQ(db.put("k", r), StoreResult::Ok);
    EXPECT_EQ(db.store()->plainText("k").value(), "not rtf at all");
    int seen = 0;
    db.store()->forEachPlainText([&](const QString &key, const QString &text) {
        EXPECT_EQ(key, "k");
        EXPECT_EQ(text, "not rtf at all");
        ++seen;
        return true;
    });
    EXPECT_EQ(seen, 1);
}

TEST_F(NoteStoreTest, KeysByKindTagAndKeyLimits)
{
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
    // Keys are put in the order b, a, c, but both listings come back ordered a, b, c.
    ASSERT_EQ(db.put("b", sampleRecord("S1")), StoreResult::Ok);
    ASSERT_EQ(db.put("a", sampleRecord("S1")), StoreResult::Ok);
    ASSERT_EQ(db.put("c", sampleRecord("S2")), StoreResult::Ok);
    EXPECT_EQ(db.store()->keysWithKindTag("S1"), (QStringList {"a", "b"}));
    EXPECT_EQ(db.store()->keys(), (QStringList {"a", "b", "c"}));
    // Key length limit: 125 characters is accepted, while 126 characters and the empty key both
    // give BadKey.
    EXPECT_EQ(db.put(QString(126, 'k'), NoteRecord()), StoreResult::BadKey);
    EXPECT_EQ(db.put(QString(), NoteRecord()), StoreResult::BadKey);
    EXPECT_EQ(db.put(QString(125, 'k'), NoteRecord()), StoreResult::Ok);
}

TEST_F(NoteStoreTest, FileSetThatIsNotOursIsRefusedUntouched)
{
    struct Case {
        const char *name;
        QByteArray isd;
        QByteArray ism; // empty: no descriptor file
    };
    // Three foreign file sets: a data file of plain text, an empty data file, and an empty data
    // file beside a descriptor written by something else. Each must be refused as NotOurs with an
    // error text, stay closed, refuse a put, and keep its data file unchanged byte for byte.
    const Case cases[] = {
        {"text.isd", "just some text, not a database at all", ""},
        {"empty.isd", "", ""},
        {"foreign.isd", "", "Some other program's index\n"},
    };
    for (const Case &c : cases) {
        const QString isd = path(c.name);
        QFile f(isd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.isd);
        f.close();
        if (!c.ism.isEmpty()) {
            // The descriptor is named through forPath so it sits exactly where the store looks for
            // it.
            QFile m(StoreFiles::forPath(isd).descriptorPath);
            ASSERT_TRUE(m.open(QIODevice::WriteOnly));
            m.write(c.ism);
        }
        NoteDatabase db;
        EXPECT_EQ(db.openDatabaseFiles(isd), StoreResult::NotOurs) << c.name;
        EXPECT_FALSE(db.isOpen()) << c.name;
        EXPECT_FALSE(db.openError().isEmpty()) << c.name;
        EXPECT_NE(db.put("k", NoteRecord()), StoreResult::Ok) << c.name;
        QFile again(isd);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), c.isd) << c.name;
    }
}

TEST_F(NoteStoreTest, AnotherSqliteDatabaseIsNotOurs)
{
    // A valid SQLite file of another program must not be taken over.
    {
        // The scope closes the genuine database before it is copied.
        NoteDatabase db;
        ASSERT_EQ(db.openDatabaseFiles(path("ours.isd")), StoreResult::Ok);
    }
    ASSERT_TRUE(QFile::copy(path("ours.isd"), path("copy.isd")));
    StoreResult result;
    // Opening the unchanged copy shows the copy itself is accepted; reset closes it before its
    // bytes are edited.
    auto store = NoteStore::open(path("copy.isd"), StoreOpenMode::ReadWrite, &result);
    ASSERT_TRUE(store);
    store.reset();
    // Damage the format name inside the meta table by rewriting the bytes.
    QFile f(path("copy.isd"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype at = bytes.indexOf("leafwise-notes");
    ASSERT_GE(at, 0);
    // Only the first 8 characters of the name are overwritten with 8 others, so the file keeps its
    // length and layout while the name no longer matches.
    bytes.replace(at, 8, "otherapp");
    f.seek(0);
    f.write(bytes);
    f.close();
    NoteDatabase db;
    EXPECT_EQ(db.openDatabaseFiles(path("copy.isd")), StoreResult::NotOurs);
}

TEST_F(NoteStoreTest, MissingDescriptorIsRewrittenForOurRecordsFile)
{
    {
        NoteDatabase db;
        ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
        ASSERT_EQ(db.put("k", sampleRecord("t")), StoreResult::Ok);
    }
    // With the descriptor deleted, opening must write a new one and still read the record.
    ASSERT_TRUE(QFile::remove(path("notes.ism")));
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
    EXPECT_TRUE(QFileInfo::exists(path("notes.ism")));
    EXPECT_EQ(db.get("k"), NoteDatabase::kFound);
}

TEST_F(NoteStoreTest, StaleDescriptorBehindALinkIsReplacedAtItsTarget)
{
    // Builds a descriptor with no records file, moves it into kept/ and leaves a symbolic link of
    // the same name in its place.
    ASSERT_EQ(NoteStore::create(path()), StoreResult::Ok);
    ASSERT_TRUE(QFile::remove(path("notes.isd")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kept")));
    const QString target = path(QStringLiteral("kept/notes.ism"));
    ASSERT_TRUE(QFile::rename(path("notes.ism"), target));
    ASSERT_TRUE(QFile::link(target, path("notes.ism")));

    StoreCreateParams params;
    params.maxKeyLength = 60;
    // create with maxKeyLength 60 must write through the link. The link must stay a link, the
    // target must hold the new parameter, and kept/ must hold no other file afterwards.
    ASSERT_EQ(NoteStore::create(path(), params), StoreResult::Ok);
    EXPECT_TRUE(QFileInfo(path("notes.ism")).isSymLink());
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("parameters: 60 "));
    EXPECT_EQ(QDir(path(QStringLiteral("kept"))).entryList(QDir::Files), QStringList {"notes.ism"});
}

TEST_F(NoteStoreTest, ReadOnlyFileSetOpensWithModeOneAndRefusesPuts)
{
    // An effective user id of 0 is the super-user, on whom the permission change below has no
    // effect.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the super-user";
    {
        NoteDatabase db;
        ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
        ASSERT_EQ(db.put("k", sampleRecord("t")), StoreResult::Ok);
    }
    QFile::setPermissions(path("notes.isd"), QFile::ReadOwner);
    QFile::setPermissions(path("notes.ism"), QFile::ReadOwner);
    StoreResult result;
    // A read-write open of read-only files fails with Retry, while NoteDatabase still opens them
    // and reports isReadOnly.
    EXPECT_FALSE(NoteStore::open(path(), StoreOpenMode::ReadWrite, &result));
    EXPECT_EQ(result, StoreResult::Retry);
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
    EXPECT_TRUE(db.isReadOnly());
    EXPECT_EQ(db.get("k"), NoteDatabase::kFound);
    EXPECT_NE(db.put("k", NoteRecord()), StoreResult::Ok);
    // Owner write permission is given back after the checks.
    QFile::setPermissions(path("notes.isd"), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(path("notes.ism"), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(NoteStoreTest, CreateNeverOverwritesAnExistingRecordsFile)
{
    {
        NoteDatabase db;
        ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
        ASSERT_EQ(db.put("k", sampleRecord("t")), StoreResult::Ok);
    }
    // create on an existing records file returns Failed, and the earlier record is still there.
    EXPECT_EQ(NoteStore::create(path()), StoreResult::Failed);
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
    EXPECT_EQ(db.get("k"), NoteDatabase::kFound);
}

TEST_F(NoteStoreTest, BatchCommitsTogetherOrNotAtAll)
{
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
    {
        // A Batch destroyed without commit drops the puts made during it; after commit, both puts
        // are kept.
        NoteStore::Batch batch(*db.store());
        ASSERT_EQ(db.store()->put("dropped", NoteRecord()), StoreResult::Ok);
    }
    EXPECT_FALSE(db.store()->contains("dropped"));
    {
        NoteStore::Batch batch(*db.store());
        ASSERT_EQ(db.store()->put("a", NoteRecord()), StoreResult::Ok);
        ASSERT_EQ(db.store()->put("b", NoteRecord()), StoreResult::Ok);
        ASSERT_EQ(batch.commit(), StoreResult::Ok);
    }
    EXPECT_EQ(db.store()->count(), 2);
}

TEST_F(NoteStoreTest, OpenRecordsPathAsLastOpenedDatabase)
{
    LeafwiseSettings settings;
    // When a settings object is passed in, a successful open stores its path as the last opened
    // database.
    NoteDatabase db(&settings);
    ASSERT_EQ(db.openDatabaseFiles(path()), StoreResult::Ok);
    EXPECT_EQ(settings.lastOpenedDatabase(), path());
}

TEST_F(NoteStoreTest, TwoOpenersOfOneDatabaseSeeEachOthersPuts)
{
    // Two independent openers of one file pair: each put is seen by the other's next get without
    // reopening.
    NoteDatabase first;
    NoteDatabase second;
    ASSERT_EQ(first.openDatabaseFiles(path()), StoreResult::Ok);
    ASSERT_EQ(second.openDatabaseFiles(path()), StoreResult::Ok);
    ASSERT_EQ(first.put("a", sampleRecord("1")), StoreResult::Ok);
    ASSERT_EQ(second.get("a"), NoteDatabase::kFound);
    EXPECT_EQ(second.record(), sampleRecord("1"));
    ASSERT_EQ(second.put("a", sampleRecord("2")), StoreResult::Ok);
    ASSERT_EQ(first.get("a"), NoteDatabase::kFound);
    EXPECT_EQ(first.record().kindTag, "2");
}

TEST_F(NoteStoreTest, UnusableFolderOpensNothing)
{
    NoteDatabase db;
    // A path inside folders that do not exist fails to open, leaves get and put unusable, and
    // creates none of the folders.
    EXPECT_NE(db.openDatabaseFiles(path("no/such/folder/x.isd")), StoreResult::Ok);
    EXPECT_FALSE(db.isOpen());
    EXPECT_NE(db.get("k"), NoteDatabase::kFound);
    EXPECT_NE(db.put("k", NoteRecord()), StoreResult::Ok);
    EXPECT_FALSE(QFileInfo::exists(path("no")));
}

TEST(NoteDatabaseText, PropertiesNamesThePathWithoutExtension)
{
    // The text puts the path without its extension between fixed wording.
    EXPECT_EQ(databasePropertiesText("/home/u/Notes.isd"),
              QStringLiteral("Current 'Leafwise Database' is stored within two files named ... \n\n/home/u/Notes\n\n"
                             "... with the extensions .ISD and .ISM"));
}

} // namespace
