/*
 * Runs the built pdbtool executable as a child process to test its dump and build commands end to
 * end. dump turns a database file into JSON on standard output, and build turns a JSON file into a
 * database file. The tests chain the two commands in both directions and compare bytes or JSON
 * text for identity. Fault cases check that each failure exits non-zero, prints nothing on
 * standard output, writes one line to standard error naming the cause, and leaves no output file.
 */
#include "platform/testing/file_system_cases.h"
#include "platform/testing/test_environment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The exit code, standard output and standard error of one run; exitCode is -1 when the process
// did not exit normally.
struct ToolRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

ToolRun pdbtool(const QStringList &args)
{
    QProcess p;
    p.start(platform::testing::builtExecutable(QStringLiteral("pdbtool")), args);
    // After thirty seconds a timeout fails the test, but the run's outputs are still collected.
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

QString fixture(const QString &name)
{
    // Fixtures are found in the source tree through the SUITE_SOURCE_DIR environment variable.
    return QDir(qEnvironmentVariable("SUITE_SOURCE_DIR"))
        .filePath(QStringLiteral("quillmere/tests/fixtures/pdb/") + name);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ASSERT_TRUE returns from this helper only, so the calling test carries on after a failed
    // open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(PdbTool, FileToJsonToFileIsIdentity)
{
    QTemporaryDir dir;
    for (const char *name : {"sample_project.pdb", "standard.pdb", "empty.pdb"}) {
        SCOPED_TRACE(name);
        const ToolRun dumped = pdbtool({"dump", fixture(name)});
        ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
        const QString json = dir.filePath("out.json"), rebuilt = dir.filePath("out.pdb");
        write(json, dumped.out);
        const ToolRun built = pdbtool({"build", json, rebuilt});
        ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
        // Byte equality requires build to reproduce every stored field, not just the values dump
        // shows as named fields.
        EXPECT_EQ(readAll(rebuilt), readAll(fixture(name)));
    }
}

TEST(PdbTool, JsonToFileToJsonIsIdentity)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a.pdb"), json = dir.filePath("a.json"), again = dir.filePath("b.pdb");
    // Starting from JSON puts the first dump in the tool's own form, so the second dump must match
    // it exactly.
    ASSERT_EQ(pdbtool({"build", fixture("json/sample.json"), file}).exitCode, 0);
    const ToolRun first = pdbtool({"dump", file});
    ASSERT_EQ(first.exitCode, 0);
    write(json, first.out);
    ASSERT_EQ(pdbtool({"build", json, again}).exitCode, 0);
    EXPECT_EQ(pdbtool({"dump", again}).out, first.out);

    const QJsonObject o = QJsonDocument::fromJson(first.out).object();
    EXPECT_EQ(o["name"].toString(), QStringLiteral("QM_Sample"));
    // The tree note comes out in JSON with LF line ends.
    EXPECT_EQ(o["tree"].toObject()["note"].toString(), QStringLiteral("Tree note\nsecond line"));
    const QJsonObject plan = o["items"].toArray()[0].toObject();
    EXPECT_EQ(plan["completion"].toInt(), 70); // rolled up: (100 + 40 + 0) / 2
    // Accented letters and the euro sign survive build and dump, unlike the character refused in
    // the fault cases below.
    EXPECT_EQ(plan["children"].toArray()[2].toObject()["title"].toString(),
              QStringLiteral("Notes about \u00e9t\u00e9 \u20ac"));
}

TEST(PdbTool, FaultsGiveOneLineAndNonZeroStatus)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath("garbage.pdb");
    write(garbage, QByteArray(200, 'x'));
    // Writes JSON text into the temporary folder and returns its path, so each case can name its
    // own input file.
    const auto json = [&](const char *name, const QByteArray &text) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        write(path, text);
        return path;
    };
    struct Case {
        QStringList args;
        const char *mentions;
    };
    // Each case names the text its one error line must contain: the path for a missing file or bad
    // syntax, a JSON path such as outline.items[0].priority for values out of range, or usage for
    // an unknown command.
    const Case cases[] = {
        {{"dump", dir.filePath("missing.pdb")}, "missing.pdb"},
        {{"dump", garbage}, "Unexpected file format."},
        {{"build", json("syntax.json", "{\"items\": ["), dir.filePath("x.pdb")}, "syntax.json"},
        {{"build", json("prio.json", "{\"items\": [{\"priority\": 9}]}"), dir.filePath("x.pdb")},
         "outline.items[0].priority"},
        {{"build", json("kids.json", "{\"items\": [{\"children\": [{\"completion\": 300}]}]}"), dir.filePath("x.pdb")},
         "outline.items[0].children[0].completion"},
        {{"build", json("text.json", "{\"items\": [{\"title\": \"\\u4e00\"}]}"), dir.filePath("x.pdb")}, "title"},
        {{"build", json("date.json", "{\"items\": [{\"startDate\": \"2040-01-01\"}]}"), dir.filePath("x.pdb")},
         "startDate"},
        {{"build", json("name.json", "{\"name\": \"QM_123456789012345678901234567890\"}"), dir.filePath("x.pdb")},
         "name"},
        {{"frobnicate"}, "usage"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun r = pdbtool(c.args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.mentions)) << r.err.toStdString();
    }
    // No failing build leaves even a partial x.pdb behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.pdb")));
}

TEST(PdbTool, EverythingTheReaderAcceptsDumpsToJsonThatBuildsTheSameBytes)
{
    QTemporaryDir dir;
    // Flags beyond what the editor sets: priorities 6 to 8 and repeat types
    // 6 and 7; and a database name that fills all 32 bytes.
    const QByteArray fullName = QByteArray("QM_").append(29, 'n').toHex();
    // nameBytes carries the raw name as hex text, so all 32 bytes pass through unchanged.
    const QByteArray source = "{\"nameBytes\": \"" + fullName +
        "\", \"items\": [{\"flags\": 1541, \"title\": \"a\"}, {\"flags\": 1798, \"title\": \"b\"},"
        " {\"flags\": 7, \"title\": \"c\"}, {\"flags\": 1536, \"title\": \"d\"}]}";
    const QString json = dir.filePath("odd.json"), file = dir.filePath("odd.pdb");
    write(json, source);
    const ToolRun made = pdbtool({"build", json, file});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

    const ToolRun dumped = pdbtool({"dump", file});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(dumped.out).object();
    const QJsonArray items = o["items"].toArray();
    ASSERT_EQ(items.size(), 4);
    // These priorities and repeat types come from the raw flags and lie beyond what the JSON's own
    // fields accept.
    EXPECT_EQ(items[0].toObject()["priority"].toInt(), 6);
    EXPECT_EQ(items[1].toObject()["priority"].toInt(), 7);
    EXPECT_EQ(items[1].toObject()["repeatType"].toInt(), 7);
    EXPECT_EQ(items[2].toObject()["priority"].toInt(), 8);
    EXPECT_EQ(items[3].toObject()["repeatType"].toInt(), 6);

    const QString again = dir.filePath("again.json"), rebuilt = dir.filePath("again.pdb");
    write(again, dumped.out);
    const ToolRun built = pdbtool({"build", again, rebuilt});
    ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
    // The dump must carry these values so the rebuilt file matches byte for byte.
    EXPECT_EQ(readAll(rebuilt), readAll(file));

    // A priority the flags do not already hold is still refused beyond 5.
    write(again, "{\"items\": [{\"flags\": 0, \"priority\": 7}]}");
    const ToolRun refused = pdbtool({"build", again, dir.filePath("x.pdb")});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains("priority")) << refused.err.toStdString();
}

TEST(PdbTool, DumpRefusesFifosFoldersAndHugeFilesAtOnce)
{
    QTemporaryDir dir;
    // Three refused paths, each paired with the text the error must contain.
    const auto cases = platform::testing::pathsReadersRefuse(dir, ".pdb");
    ASSERT_EQ(cases.size(), 3u);
    for (const platform::testing::RefusedPath &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ToolRun r = pdbtool({"dump", c.path});
        // A refusal exits with status 1 exactly, not just any non-zero status.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
}
