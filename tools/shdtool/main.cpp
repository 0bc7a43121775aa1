// shdtool: a data or snapshot file as JSON, and back.
//   shdtool dump FILE        prints the JSON on standard output
//   shdtool build JSON FILE  writes the file from the JSON
#include "shd_json.h"

#include "stockharbour/storage/data_file_format.h"

#include "platform/core/durable_file.h"
#include "platform/core/tool_help.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>

using namespace stockharbour;

namespace {

int failWith(const QString &message)
{
    std::fprintf(stderr, "shdtool: %s\n", qPrintable(message));
    return 1;
}

std::optional<QByteArray> readFile(const QString &path, QString &error)
{
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
        error = QStringLiteral("%1 is not a regular file").arg(path);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    if (file.size() > (qint64(1) << 30)) {
        error = QStringLiteral("%1 is too large").arg(path);
        return std::nullopt;
    }
    return file.readAll();
}

int dump(const QString &path)
{
    QString error;
    const auto bytes = readFile(path, error);
    if (!bytes)
        return failWith(error);
    TStockData data;
    const auto result = DataFileFormat::read(*bytes, data);
    if (!result.ok)
        return failWith(QStringLiteral("%1 is not a readable data file: %2").arg(path, result.error));
    const QByteArray json = QJsonDocument(shdtool::toJson(data)).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : failWith(QStringLiteral("cannot write the output"));
}

int build(const QString &jsonPath, const QString &path)
{
    QString error;
    const auto bytes = readFile(jsonPath, error);
    if (!bytes)
        return failWith(error);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failWith(QStringLiteral("%1: JSON error at offset %2: %3")
                            .arg(jsonPath)
                            .arg(parseError.offset)
                            .arg(parseError.errorString()));
    if (!document.isObject())
        return failWith(QStringLiteral("%1: expected a JSON object").arg(jsonPath));
    TStockData data;
    try {
        shdtool::fromJson(document.object(), data);
    } catch (const shdtool::JsonError &e) {
        return failWith(QStringLiteral("%1: %2").arg(jsonPath, QString::fromStdString(e.what())));
    } catch (const std::exception &e) {
        return failWith(QStringLiteral("%1: %2").arg(jsonPath, QString::fromLatin1(e.what())));
    }
    if (!platform::DurableFile().write(path, DataFileFormat::write(data)).ok)
        return failWith(QStringLiteral("cannot write %1").arg(path));
    return 0;
}

} // namespace

namespace {

const platform::ToolHelp &toolHelp()
{
    static const platform::ToolHelp help {
        QStringLiteral("shdtool"),
        QStringLiteral("stockharbour data and snapshot files as JSON, and back"),
        {QStringLiteral("dump FILE"), QStringLiteral("build JSON FILE")},
        QStringLiteral(
            "dump prints the data file (\".shd\") or snapshot (\".shs\") FILE as JSON on standard output. build writes "
            "FILE from the JSON file JSON, replacing it safely.\n\nMoney values are exact four-decimal texts. A fault "
            "exits with status 1 and one line naming the place in the file or the JSON."),
        {}};
    return help;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (const auto answered = platform::answerHelpOrVersion(app.arguments().mid(1), toolHelp()))
        return *answered;
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("dump"))
        return dump(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("build"))
        return build(args[1], args[2]);
    return failWith(QStringLiteral("usage: shdtool dump FILE | shdtool build JSON FILE"));
}
