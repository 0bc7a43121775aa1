// shdtool: a data or snapshot file as JSON, and back.
//   shdtool dump FILE        prints the JSON on standard output
//   shdtool build JSON FILE  writes the file from the JSON
#include "shd_json.h"

#include "stockharbour/storage/data_file_format.h"

#include "platform/core/durable_file.h"
#include "tools/common/format_tool.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <optional>

using namespace stockharbour;

namespace {

using formattool::fail;

// Fills error and returns nullopt when path names something other than a regular file, cannot be
// opened, or is over 1 GiB. A missing path passes the first check and fails at open with the
// system's message.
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
    // The size cap is checked before readAll, so an oversized file is refused without being read
    // into memory.
    if (file.size() > (qint64(1) << 30)) {
        error = QStringLiteral("%1 is too large").arg(path);
        return std::nullopt;
    }
    return file.readAll();
}

// Reads FILE through DataFileFormat and prints it as indented JSON. A read fault names the file
// along with the format's own error text.
int dump(const QString &path)
{
    QString error;
    const auto bytes = readFile(path, error);
    if (!bytes)
        return fail(error);
    TStockData data;
    const auto result = DataFileFormat::read(*bytes, data);
    if (!result.ok)
        return fail(QStringLiteral("%1 is not a readable data file: %2").arg(path, result.error));
    return formattool::printOutput(QJsonDocument(shdtool::toJson(data)).toJson(QJsonDocument::Indented));
}

// The whole JSON is parsed and turned into data in memory before FILE is touched, so any fault in
// the JSON leaves FILE as it was.
int build(const QString &jsonPath, const QString &path)
{
    QString error;
    const auto bytes = readFile(jsonPath, error);
    if (!bytes)
        return fail(error);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &parseError);
    // The offset tells where in the JSON text parsing stopped.
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("%1: JSON error at offset %2: %3")
                        .arg(jsonPath)
                        .arg(parseError.offset)
                        .arg(parseError.errorString()));
    // A valid document whose top level is an array or a value is refused here, because fromJson
    // reads a top-level object.
    if (!document.isObject())
        return fail(QStringLiteral("%1: expected a JSON object").arg(jsonPath));
    TStockData data;
    // JsonError carries the field path built in shd_json. Any other std::exception is reported
    // with its text read as Latin-1.
    try {
        shdtool::fromJson(document.object(), data);
    } catch (const shdtool::JsonError &e) {
        return fail(QStringLiteral("%1: %2").arg(jsonPath, QString::fromStdString(e.what())));
    } catch (const std::exception &e) {
        return fail(QStringLiteral("%1: %2").arg(jsonPath, QString::fromLatin1(e.what())));
    }
    // DurableFile replaces FILE with the serialised data; a failed write reports only the path.
    if (!platform::DurableFile().write(path, DataFileFormat::write(data)).ok)
        return fail(QStringLiteral("cannot write %1").arg(path));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The help text promises status 1 and one line naming the place, which matches the messages
    // the fail calls here pass.
    const platform::ToolHelp help = formattool::help(
        QStringLiteral("shdtool"), QStringLiteral("stockharbour data and snapshot files as JSON, and back"),
        QStringLiteral(
            "dump prints the data file (\".shd\") or snapshot (\".shs\") FILE as JSON on standard output. build writes "
            "FILE from the JSON file JSON, replacing it safely.\n\nMoney values are exact four-decimal texts. A fault "
            "exits with status 1 and one line naming the place in the file or the JSON."));
    return formattool::run(argc, argv, help, {dump, build});
}
