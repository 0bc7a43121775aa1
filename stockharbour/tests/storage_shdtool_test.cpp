/*
 * Runs the built shdtool executable as a child process and checks its two commands: dump turns a
 * data file into JSON on standard output, and build turns such JSON into a data file. The test
 * files are written and read with DataFileFormat, so the tool's results are compared with the
 * library's own bytes. A failing run must give a non-zero exit code and an error that names the
 * place in the JSON, and it must leave no output file.
 */
#include "storage_test_sample.h"

#include "stockharbour/storage/data_file_format.h"

#include "platform/testing/test_environment.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace stockharbour;
using namespace stockharbour::testing;

namespace {

// The outcome of one run; shdtool sets exitCode to -1 when the process did not exit normally.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun shdtool(const QStringList &args)
{
    QProcess p;
    p.start(platform::testing::builtExecutable(QStringLiteral("shdtool")), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Gives an empty array when the file cannot be opened, so a missing output never equals a
// non-empty file.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(Shdtool, DumpAndBuildAreInverse)
{
    QTemporaryDir dir;
    TStockData data;
    fillSample(data);
    const QString original = dir.filePath(QStringLiteral("sample.shd"));
    writeBytes(original, DataFileFormat::write(data));

    // The dump shows the sample's CurrentPortfolio as a number, CashReserve as quoted text rather
    // than a JSON number, and IndexId by its name idiBOND.
    const ToolRun first = shdtool({QStringLiteral("dump"), original});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(first.out).object();
    EXPECT_EQ(json.value(QLatin1String("CurrentPortfolio")).toInt(), 1);
    EXPECT_TRUE(first.out.contains("\"CashReserve\": \"1234.5678\""));
    EXPECT_TRUE(first.out.contains("\"IndexId\": \"idiBOND\""));

    const QString jsonPath = dir.filePath(QStringLiteral("sample.json"));
    writeBytes(jsonPath, first.out);
    // The JSON is built into a new file, which must match the original byte for byte, and dumping
    // that file must give the same JSON text again.
    const QString rebuilt = dir.filePath(QStringLiteral("rebuilt.shs"));
    const ToolRun build = shdtool({QStringLiteral("build"), jsonPath, rebuilt});
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
    EXPECT_EQ(readBytes(rebuilt), readBytes(original)); // file -> JSON -> file

    const ToolRun second = shdtool({QStringLiteral("dump"), rebuilt});
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out, first.out); // JSON -> file -> JSON
}

TEST(Shdtool, RefusesWhatItCannotTake)
{
    QTemporaryDir dir;
    TStockData data;
    data.resetToDefault();
    const QByteArray good = DataFileFormat::write(data);
    const QString truncated = dir.filePath(QStringLiteral("cut.shd"));
    // For half of a valid default file, dump fails with nothing on standard output and exactly one
    // line on standard error naming the unexpected end.
    writeBytes(truncated, good.left(good.size() / 2));
    const ToolRun cut = shdtool({QStringLiteral("dump"), truncated});
    EXPECT_NE(cut.exitCode, 0);
    EXPECT_TRUE(cut.out.isEmpty());
    EXPECT_EQ(cut.err.count('\n'), 1);
    EXPECT_TRUE(cut.err.contains("Unexpected end of file")) << cut.err.toStdString();

    const QString badJson = dir.filePath(QStringLiteral("bad.json"));
    // An Amount that is not a number is reported by its JSON path, and the target file is not
    // created.
    writeBytes(badJson, R"({"Portfolios":[{"Name":"A","Items":[{"Amount":"many"}]}]})");
    const QString target = dir.filePath(QStringLiteral("out.shd"));
    const ToolRun bad = shdtool({QStringLiteral("build"), badJson, target});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_TRUE(bad.err.contains("$.Portfolios[0].Items[0].Amount")) << bad.err.toStdString();
    EXPECT_FALSE(QFile::exists(target));

    // Also refused: two portfolio names that differ only in case, text that is not JSON, a dump
    // with no file, and a dump of a missing file.
    writeBytes(badJson, R"({"Portfolios":[{"Name":"A"},{"Name":"a"}]})");
    EXPECT_NE(shdtool({QStringLiteral("build"), badJson, target}).exitCode, 0);
    writeBytes(badJson, "{ not json");
    EXPECT_NE(shdtool({QStringLiteral("build"), badJson, target}).exitCode, 0);
    EXPECT_NE(shdtool({QStringLiteral("dump")}).exitCode, 0);
    EXPECT_NE(shdtool({QStringLiteral("dump"), dir.filePath(QStringLiteral("missing.shd"))}).exitCode, 0);
}

// A text the data file cannot hold is refused with the place named instead
// of being stored with '?' in its place; texts the code page holds go through.
TEST(Shdtool, RefusesTextsTheCodePageCannotHold)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("in.json"));
    const QString target = dir.filePath(QStringLiteral("out.shd"));
    // Each case gives the JSON path of the text that cannot be held and the character as U+ with
    // its hex code.
    const struct {
        const char *json;
        const char *place;
        const char *code;
    } cases[] = {
        {R"({"Portfolios":[{"Name":"Привет"}]})", "$.Portfolios[0].Name", "U+041F"},
        {R"({"Portfolios":[{"Name":"A","Items":[{"Comment":"ok 😀"}]}]})", "$.Portfolios[0].Items[0].Comment",
         "U+1F600"},
        {R"({"Groups":[{"ID":1,"Name":"中"}]})", "$.Groups[0].Name", "U+4E2D"},
        {R"({"Indexes":{"Comment":"x ≥ y"}})", "$.Indexes.Comment", "U+2265"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.place);
        writeBytes(json, c.json);
        const ToolRun run = shdtool({QStringLiteral("build"), json, target});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(c.place)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.code)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(target));
    }

    // Accented letters, the euro sign, a fraction and curly quotes fit the code page: the build
    // succeeds and the name reads back unchanged.
    writeBytes(json, R"({"Portfolios":[{"Name":"Café € ½ “quoted”"}]})");
    const ToolRun fits = shdtool({QStringLiteral("build"), json, target});
    ASSERT_EQ(fits.exitCode, 0) << fits.err.toStdString();
    TStockData data;
    ASSERT_TRUE(DataFileFormat::read(readBytes(target), data).ok);
    EXPECT_EQ(data.portfolios.name(0), QStringLiteral("Café € ½ “quoted”"));
}
