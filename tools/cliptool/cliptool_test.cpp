/*
 * Runs the built cliptool executable as a separate process and checks its dump and build commands
 * from the outside. Round trips write a data file, dump it to JSON, delete the file, build it
 * again and require the same bytes. Other cases build from hand-made JSON, feed the tool damaged
 * or unreadable inputs, and check how image items are found. Every test works in a temporary
 * folder removed when it ends.
 */
#include "../../clipsheaf/tests/test_support.h"
#include "clipsheaf/model/group_list_writer.h"
#include "platform/testing/file_system_cases.h"
#include "platform/testing/test_environment.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clipsheaf;
using namespace clipsheaf::testing;

namespace {
// Holds the exit code of a normally finished run, or -1 when the process did not exit normally,
// plus everything it wrote to standard output and standard error.
struct ToolRun {
    int exitCode = -1;
    QByteArray out, err;
};

ToolRun cliptool(const QStringList &args)
{
    QProcess p;
    p.start(platform::testing::builtExecutable("cliptool"), args);
    // Waits up to 60 seconds for the tool to finish.
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// dump FILE > JSON; delete FILE; build JSON FILE; the bytes must match.
void expectIdentity(const QTemporaryDir &dir, const QByteArray &bytes, const char *what)
{
    // These ASSERTs return from the helper, so a failed dump or build stops this case but the
    // calling test goes on.
    const QString path = dir.filePath("data.db");
    writeBytes(path, bytes);
    const ToolRun dump = cliptool({"dump", path});
    ASSERT_EQ(dump.exitCode, 0) << what << dump.err.constData();
    writeBytes(dir.filePath("dump.json"), dump.out);
    // The data file is removed so the build has to create it from the JSON alone.
    QFile::remove(path);
    const ToolRun build = cliptool({"build", dir.filePath("dump.json"), path});
    ASSERT_EQ(build.exitCode, 0) << what << build.err.constData();
    EXPECT_EQ(readBytes(path), bytes) << what;
}
} // namespace

TEST(Cliptool, FileToJsonToFileIsAnIdentity)
{
    QTemporaryDir dir;
    PasteList list;
    fillSample(list, 3, 3, 20, 2);
    // Edge-case items are added to category 1: text ending in a line break with repeat count 44,
    // empty text, and text with a lone CR, a lone LF and non-ASCII characters.
    TItemRec odd = textItem("ends with a break\r\n", "odd");
    odd.RepeatCount = 44;
    list.appendItem(1, odd);
    list.appendItem(1, textItem("", "<blank>"));
    list.appendItem(1, textItem("lone\rCR\nLF \u00e9\u20ac", "codes"));
    ASSERT_TRUE(GroupListWriter().save(list, dir.filePath("data.db")).ok);
    const QStringList bitmapsBefore = QDir(dir.path()).entryList({"data.db.b*"}, QDir::Files);
    // The sample save leaves two bitmap files beside the data file, with names starting with
    // data.db.b.
    ASSERT_EQ(bitmapsBefore.size(), 2);
    expectIdentity(dir, readBytes(dir.filePath("data.db")), "written by the program");

    // The bitmap files come back from the JSON when they are gone.
    const ToolRun dump = cliptool({"dump", dir.filePath("data.db")});
    writeBytes(dir.filePath("dump.json"), dump.out);
    QByteArray bitmapBytes = readBytes(dir.filePath(bitmapsBefore[0]));
    // Removing every bitmap file checks that build writes them again with the same names and, for
    // the first, the same bytes.
    for (const QString &b : bitmapsBefore)
        QFile::remove(dir.filePath(b));
    ASSERT_EQ(cliptool({"build", dir.filePath("dump.json"), dir.filePath("data.db")}).exitCode, 0);
    EXPECT_EQ(QDir(dir.path()).entryList({"data.db.b*"}, QDir::Files), bitmapsBefore);
    EXPECT_EQ(readBytes(dir.filePath(bitmapsBefore[0])), bitmapBytes);

    const QJsonObject root = QJsonDocument::fromJson(dump.out).object();
    const QJsonObject first = root["categories"].toArray()[0].toObject()["items"].toArray()[0].toObject();
    EXPECT_EQ(first["alias"].toString(), list.item(0, 0).Alias);
    EXPECT_EQ(first["text"].toString(), list.item(0, 0).Text);
    // A file the program wrote needs no "exact" field in its dump.
    EXPECT_FALSE(first.contains("exact"));
}

TEST(Cliptool, HandWrittenFilesKeepTheirExactLines)
{
    const QByteArray files[] = {
        "C\r\n0\r\n0\r\n2\r\na\r\n1\r\nt\r\nxx\r\nyyyyy\r\n10000\r\nb\r\n1\r\nu\r\nab12\r\nCS: 1.5",
        "C\r\n0\r\n0\r\n1\r\n0\r\n1\r\nthe text\r\n5000\r\nextra\r\n",
        "C\r\n7\r\n1\r\n0\r\nD\r\n0\r\n0\r\n1\r\na\r\n2\r\nx\r\ny\r\n\r\n0003\r\n",
    };
    // Each hand-written file gets its own temporary folder and is named by its bytes in any
    // failure message.
    for (const QByteArray &bytes : files) {
        QTemporaryDir dir;
        expectIdentity(dir, bytes, bytes.constData());
    }
}

TEST(Cliptool, FaultsGiveOneLineAndAFailingStatus)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("bad.db"), "C\r\n0\r\n0\r\n3\r\n");
    writeBytes(dir.filePath("old.db"), "Work\r\nHome\r\n\r\n");
    writeBytes(dir.filePath("bad.json"),
               "{\"categories\": [{\"name\": \"C\", \"items\": [{\"alias\": \"a\", \"text\": \"t\", \"action\": "
               "12}]}]}");
    writeBytes(dir.filePath("broken.json"), "{\"categories\": [");
    writeBytes(dir.filePath("breaks.json"), "{\"categories\": [{\"name\": \"C\\r\\nD\", \"items\": []}]}");
    struct Case {
        QStringList args;
        const char *needle;
    };
    const Case cases[] = {
        {{"dump", dir.filePath("bad.db")}, "item cut short"},
        {{"dump", dir.filePath("old.db")}, "earlier layout"},
        {{"dump", dir.filePath("missing.db")}, "cannot be read"},
        {{"build", dir.filePath("bad.json"), dir.filePath("out.db")},
         "category 1, item 1: \"action\" must be an integer from 0 to 9"},
        {{"build", dir.filePath("broken.json"), dir.filePath("out.db")}, "JSON at offset"},
        {{"build", dir.filePath("breaks.json"), dir.filePath("out.db")}, "line break"},
        {{"convert"}, "usage"},
    };
    for (const Case &c : cases) {
        const ToolRun run = cliptool(c.args);
        // Every fault must end with a non-zero status and exactly one line on standard error
        // containing the expected text.
        EXPECT_NE(run.exitCode, 0) << c.needle;
        EXPECT_TRUE(run.err.contains(c.needle)) << run.err.constData();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
    }
    // None of the failing builds may leave an output file behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.db")));
}

TEST(Cliptool, BuildFromAModelFormJson)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("in.json"),
               "{\"categories\": [{\"name\": \"Work\", \"limit\": 3, \"locked\": 1, \"items\": ["
               "{\"alias\": \"hi\", \"text\": \"hello\\r\\nthere\", \"action\": 1, \"repeatCount\": 15},"
               "{\"alias\": \"x\", \"text\": \"y\", \"action\": 5, \"extraText\": \"z\"}]}]}");
    ASSERT_EQ(cliptool({"build", dir.filePath("in.json"), dir.filePath("out.db")}).exitCode, 0);
    // The built file must equal these bytes exactly; no round trip is involved here.
    EXPECT_EQ(readBytes(dir.filePath("out.db")),
              QByteArray("Work\r\n3\r\n1\r\n2\r\nhi\r\n2\r\nhello\r\nthere\r\n100+"
                         "\r\n15\r\nx\r\n1\r\ny\r\n5000\r\nz\r\nCS: 2.0\r\n"));
}

TEST(Cliptool, ReadsOnlyRegularFilesOfAPlausibleSize)
{
    QTemporaryDir dir;
    // The shared helper supplies three paths a reader must refuse; for each, the tool must exit
    // with 1, print nothing, and give one error line containing the helper's own message.
    const auto cases = platform::testing::pathsReadersRefuse(dir, ".db");
    ASSERT_EQ(cases.size(), 3u);
    for (const platform::testing::RefusedPath &c : cases) {
        const ToolRun run = cliptool({"dump", c.path});
        EXPECT_EQ(run.exitCode, 1) << c.says;
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.constData();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
    }
}

TEST(Cliptool, ImageItemsAreReadOnlyThroughTheProgramsLoader)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.bmp");
    // mkfifo is POSIX, so this test needs a system that provides named pipes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(samplePicture(5, 2, 4).save(dir.filePath("data.db.b7"), "BMP"));
    const QString path = dir.filePath("data.db");
    // The four image items point at /dev/zero, a named pipe, a folder and a Windows-style path;
    // only the last may yield a picture.
    writeBytes(path,
               "Images\r\n0\r\n0\r\n4\r\n"
               "zero\r\n1\r\n/dev/zero\r\n0010\r\n"
               "fifo\r\n1\r\n" +
                   QFile::encodeName(fifo) +
                   "\r\n0010\r\n"
                   "folder\r\n1\r\n" +
                   QFile::encodeName(dir.path()) +
                   "\r\n0010\r\n"
                   "windows\r\n1\r\nC:\\Clips\\data.db.b7\r\n0010\r\n"
                   "CS: 2.0\r\n");
    const ToolRun run = cliptool({"dump", path});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QJsonArray items =
        QJsonDocument::fromJson(run.out).object()["categories"].toArray()[0].toObject()["items"].toArray();
    ASSERT_EQ(items.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(items[i].toObject()["bitmap"].isNull()) << i;
    // Found by its name in the data file's folder, as the program does.
    EXPECT_EQ(QByteArray::fromBase64(items[3].toObject()["bitmap"].toString().toLatin1()),
              readBytes(dir.filePath("data.db.b7")));
}
