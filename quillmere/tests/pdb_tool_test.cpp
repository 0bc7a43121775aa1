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

struct ToolRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

ToolRun pdbtool(const QStringList &args)
{
    QProcess p;
    p.start(platform::testing::builtExecutable(QStringLiteral("pdbtool")), args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), p.readAllStandardError()};
}

QString fixture(const QString &name)
{
    return QDir(qEnvironmentVariable("SUITE_SOURCE_DIR")).filePath(QStringLiteral("quillmere/tests/fixtures/pdb/") + name);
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
        EXPECT_EQ(readAll(rebuilt), readAll(fixture(name)));
    }
}

TEST(PdbTool, JsonToFileToJsonIsIdentity)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a.pdb"), json = dir.filePath("a.json"), again = dir.filePath("b.pdb");
    ASSERT_EQ(pdbtool({"build", fixture("json/sample.json"), file}).exitCode, 0);
    const ToolRun first = pdbtool({"dump", file});
    ASSERT_EQ(first.exitCode, 0);
    write(json, first.out);
    ASSERT_EQ(pdbtool({"build", json, again}).exitCode, 0);
    EXPECT_EQ(pdbtool({"dump", again}).out, first.out);

    const QJsonObject o = QJsonDocument::fromJson(first.out).object();
    EXPECT_EQ(o["name"].toString(), QStringLiteral("QM_Sample"));
    EXPECT_EQ(o["tree"].toObject()["note"].toString(), QStringLiteral("Tree note\nsecond line"));
    const QJsonObject plan = o["items"].toArray()[0].toObject();
    EXPECT_EQ(plan["completion"].toInt(), 70); // rolled up: (100 + 40 + 0) / 2
    EXPECT_EQ(plan["children"].toArray()[2].toObject()["title"].toString(), QStringLiteral("Notes about \u00e9t\u00e9 \u20ac"));
}

TEST(PdbTool, FaultsGiveOneLineAndNonZeroStatus)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath("garbage.pdb");
    write(garbage, QByteArray(200, 'x'));
    const auto json = [&](const char *name, const QByteArray &text) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        write(path, text);
        return path;
    };
    struct Case {
        QStringList args;
        const char *mentions;
    };
    const Case cases[] = {
        {{"dump", dir.filePath("missing.pdb")}, "missing.pdb"},
        {{"dump", garbage}, "Unexpected file format."},
        {{"build", json("syntax.json", "{\"items\": ["), dir.filePath("x.pdb")}, "syntax.json"},
        {{"build", json("prio.json", "{\"items\": [{\"priority\": 9}]}"), dir.filePath("x.pdb")}, "outline.items[0].priority"},
        {{"build", json("kids.json", "{\"items\": [{\"children\": [{\"completion\": 300}]}]}"), dir.filePath("x.pdb")},
         "outline.items[0].children[0].completion"},
        {{"build", json("text.json", "{\"items\": [{\"title\": \"\\u4e00\"}]}"), dir.filePath("x.pdb")}, "title"},
        {{"build", json("date.json", "{\"items\": [{\"startDate\": \"2040-01-01\"}]}"), dir.filePath("x.pdb")}, "startDate"},
        {{"build", json("name.json", "{\"name\": \"QM_123456789012345678901234567890\"}"), dir.filePath("x.pdb")}, "name"},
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
    EXPECT_FALSE(QFile::exists(dir.filePath("x.pdb")));
}
