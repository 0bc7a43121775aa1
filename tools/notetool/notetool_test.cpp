/*
 * Tests the notetool executable end to end by running it as a child process on files in a
 * temporary folder that each test gets for itself. makeSample writes a three-record database
 * through NoteDatabase. The round-trip test dumps it, builds a second database from that dump, and
 * expects the second dump to match byte for byte and every record to be equal. Other tests check
 * that a tree blob which does not re-encode exactly stays a raw "Body", and that each fault exits
 * non-zero with one line on standard error naming the problem and creates no database file.
 */
#include "leafwise/store/note_database.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/store/tree_blob.h"

#include "platform/testing/test_environment.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace leafwise;

namespace {

struct ToolRun {
    int exitCode;
    QByteArray out;
    QString err;
};

// Waits up to 30 seconds; a run that does not end normally reports exit code -1, so it can never
// be mistaken for the tool's own statuses 0, 1 or 2.
ToolRun notetool(const QStringList &args)
{
    QProcess p;
    p.start(platform::testing::builtExecutable("notetool"), args);
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

class NotetoolTest : public ::testing::Test {
protected:
    // Removed with the fixture, so each test starts with an empty folder.
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

    // ASSERT_TRUE in a void helper returns only from the helper, not from the test, so a failed
    // open is reported and the test goes on.
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Writes three records: a sections list, the tree record for section "LFWA001" with two
    // entries, and a note keyed "36892.5". The note has non-Latin title characters to test UTF-8
    // handling and an RTF body with quotes and backslashes to test JSON escaping.
    void makeSample(const QString &name) const
    {
        NoteDatabase db;
        ASSERT_EQ(db.openDatabaseFiles(path(name)), StoreResult::Ok);
        NoteRecord sections;
        sections.kindTag = RecordKeys::kKindSections;
        sections.body = "07LFWA00104Work";
        ASSERT_EQ(db.put(RecordKeys::kSections, sections), StoreResult::Ok);
        NoteRecord tree;
        tree.kindTag = RecordKeys::kKindSectionTree;
        tree.title = "K36892.5";
        // A section node under "Root", expanded and sorted, and a child node whose key matches the
        // note's key; the non-default image and flag values make any lost member show up.
        tree.body = *encodeTreeBlob({{"Root", "RLFWA001", QStringLiteral("\u00b6 Work"), true, 2, true},
                                     {"RLFWA001", "K36892.5", QStringLiteral("Caf\u00e9 \u4e2d"), false, 5, false}});
        ASSERT_EQ(db.put(RecordKeys::treeKey("LFWA001"), tree), StoreResult::Ok);
        NoteRecord note;
        note.kindTag = "LFWA001";
        note.title = QStringLiteral("Caf\u00e9 \u4e2d");
        note.body = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Body \"quoted\"\\par}";
        note.links = "links";
        note.createdOn = "36892.5";
        note.reserved3 = "r3";
        ASSERT_EQ(db.put("36892.5", note), StoreResult::Ok);
    }
};

TEST_F(NotetoolTest, DumpShowsTreesDecodedAndBuildGivesTheSameDatabase)
{
    makeSample("a.isd");
    const ToolRun dump = notetool({"dump", path("a.isd")});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(dump.out).object();
    EXPECT_EQ(root.value("format").toString(), "leafwise-notes");
    const QJsonArray records = root.value("records").toArray();
    ASSERT_EQ(records.size(), 3);
    // Records come out in key order, so the tree record sits between the note and the sections
    // list.
    const QJsonObject tree = records[1].toObject(); // key order: "36892.5", tree, "Sections"
    EXPECT_EQ(tree.value("key").toString(), "LFWA001Tree");
    EXPECT_FALSE(tree.contains("Body"));
    const QJsonArray entries = tree.value("tree").toArray();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].toObject().value("parent").toString(), "RLFWA001");
    EXPECT_EQ(entries[1].toObject().value("title").toString(), QStringLiteral("Caf\u00e9 \u4e2d"));
    EXPECT_EQ(entries[0].toObject().value("expanded").toBool(), true);
    EXPECT_EQ(records[0].toObject().value("Reserved3").toString(), "r3");

    write("a.json", dump.out);
    const ToolRun build = notetool({"build", path("a.json"), path("b.isd")});
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
    const ToolRun again = notetool({"dump", path("b.isd")});
    ASSERT_EQ(again.exitCode, 0);
    // Byte equality shows that build restored the tree blob exactly, since dump decodes it only
    // when re-encoding matches.
    EXPECT_EQ(again.out, dump.out);

    NoteDatabase a, b;
    ASSERT_EQ(a.openDatabaseFiles(path("a.isd")), StoreResult::Ok);
    ASSERT_EQ(b.openDatabaseFiles(path("b.isd")), StoreResult::Ok);
    // Compares every record by value across the two databases, including fields the dump only
    // showed as text.
    for (const QString &key : a.store()->keys()) {
        ASSERT_EQ(a.get(key), NoteDatabase::kFound);
        ASSERT_EQ(b.get(key), NoteDatabase::kFound);
        EXPECT_EQ(a.record(), b.record()) << key.toStdString();
    }
    // Reading the plain text of the rebuilt RTF body shows the escaped quotes and backslashes came
    // back intact.
    EXPECT_EQ(b.store()->plainText("36892.5").value_or(""), "Body \"quoted\"");
}

TEST_F(NotetoolTest, DamagedTreeBlobIsDumpedAsItIs)
{
    {
        NoteDatabase db;
        ASSERT_EQ(db.openDatabaseFiles(path("d.isd")), StoreResult::Ok);
        NoteRecord tree;
        tree.kindTag = RecordKeys::kKindSectionTree;
        // A body that the tree decoder does not give back byte for byte, so the dump must keep it
        // as "Body" text and write no "tree".
        tree.body = "04Root02RS005To";
        ASSERT_EQ(db.put("STree", tree), StoreResult::Ok);
    }
    const ToolRun dump = notetool({"dump", path("d.isd")});
    ASSERT_EQ(dump.exitCode, 0);
    const QJsonObject record = QJsonDocument::fromJson(dump.out).object().value("records").toArray()[0].toObject();
    EXPECT_EQ(record.value("Body").toString(), "04Root02RS005To");
    EXPECT_FALSE(record.contains("tree"));
}

TEST_F(NotetoolTest, FaultsGiveOneLineAndNonZeroStatus)
{
    makeSample("exists.isd");
    write("plain.isd", "not a database");
    // The JSON itself is valid and the long title passes the JSON checks; the tree encoder refuses
    // it, and the message is expected to mention the title.
    const QByteArray tooLong =
        "{\"format\":\"leafwise-notes\",\"records\":[{\"key\":\"T\",\"tree\":[{\"parent\":\"Root\","
        "\"key\":\"R1\",\"title\":\"" +
        QByteArray(1000, 't') + "\",\"expanded\":true,\"image\":2,\"sorted\":false}]}]}";
    write("syntax.json", "{\"format\": \"leafwise-notes\", \"records\": [");
    write("unknown.json", "{\"format\":\"leafwise-notes\",\"records\":[{\"key\":\"a\",\"Titel\":\"x\"}]}");
    write("twice.json", "{\"format\":\"leafwise-notes\",\"records\":[{\"key\":\"a\"},{\"key\":\"a\"}]}");
    write("nokey.json", "{\"format\":\"leafwise-notes\",\"records\":[{\"Title\":\"x\"}]}");
    write("notext.json", "{\"format\":\"leafwise-notes\",\"records\":[{\"key\":\"a\",\"Title\":5}]}");
    write("other.json", "{\"records\":[]}");
    write("long.json", tooLong);
    write("empty.json", "{\"format\":\"leafwise-notes\",\"records\":[]}");
    // Each case pairs the tool's arguments with text its one-line error must contain.
    const struct {
        QStringList args;
        const char *says;
    } cases[] = {
        {{"dump", path("missing.isd")}, "does not exist"},
        {{"dump", path("plain.isd")}, "not a note database"},
        {{"build", path("syntax.json"), path("n1.isd")}, "JSON error"},
        {{"build", path("unknown.json"), path("n2.isd")}, "unknown member \"Titel\""},
        {{"build", path("twice.json"), path("n3.isd")}, "appears twice"},
        {{"build", path("nokey.json"), path("n4.isd")}, "no \"key\""},
        {{"build", path("notext.json"), path("n5.isd")}, "\"Title\" is not a text"},
        {{"build", path("other.json"), path("n6.isd")}, "not a note database dump"},
        {{"build", path("long.json"), path("n7.isd")}, "title"},
        {{"build", path("empty.json"), path("exists.isd")}, "already exists"},
        {{"build", path("nothere.json"), path("n8.isd")}, "nothere.json"},
    };
    for (const auto &c : cases) {
        const ToolRun r = notetool(c.args);
        EXPECT_NE(r.exitCode, 0) << c.says;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        // Exactly one newline in standard error means the fault took one line.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
    // None of the targets may exist afterwards, whether the build failed while reading the JSON,
    // while checking it, or, as for n7, in tree encoding.
    for (const char *made : {"n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8"})
        EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(made) + ".isd"))) << made;
    // The existing database was not touched.
    NoteDatabase db;
    ASSERT_EQ(db.openDatabaseFiles(path("exists.isd")), StoreResult::Ok);
    EXPECT_EQ(db.store()->count(), 3);
    // An unknown command is expected to exit with status 2, distinct from the status 1 of a fault.
    EXPECT_EQ(notetool({"frobnicate"}).exitCode, 2);
}

} // namespace
