// pdbtool dump FILE        print an outline database as JSON
// pdbtool build JSON FILE  write an outline database from JSON
#include "outline_json.h"

#include "quillmere/model/outline.h"
#include "quillmere/pdb/pdb_file.h"

#include "tools/common/format_tool.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using formattool::fail;

// The load detail is added in parentheses only when it differs from the message, so the same text
// is never printed twice.
int dump(const QString &path)
{
    quillmere::Outline outline;
    const quillmere::PdbFile::Result loaded = quillmere::PdbFile::load(path, outline);
    if (!loaded.ok)
        return fail(loaded.detail == loaded.message
                        ? QStringLiteral("%1: %2").arg(path, loaded.message)
                        : QStringLiteral("%1: %2 (%3)").arg(path, loaded.message, loaded.detail));
    QJsonObject json;
    QString error;
    // Conversion can still fail after a good load, for an outline that nests deeper than toJson
    // allows.
    if (!OutlineJson::toJson(outline, &json, &error))
        return fail(QStringLiteral("%1: %2").arg(path, error));
    return formattool::printOutput(QJsonDocument(json).toJson(QJsonDocument::Indented));
}

int build(const QString &jsonPath, const QString &path)
{
    QByteArray json;
    // Reads at most 1 << 30 bytes (1 GiB), so an oversized input is refused before JSON parsing.
    const quillmere::PdbFile::Result read = quillmere::PdbFile::readRegularFile(jsonPath, qint64(1) << 30, &json);
    if (!read.ok)
        return fail(QStringLiteral("%1: %2").arg(jsonPath, read.message));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(
            QStringLiteral("%1: %2 at offset %3").arg(jsonPath, parseError.errorString()).arg(parseError.offset));
    if (!doc.isObject())
        return fail(QStringLiteral("%1: the outline must be a JSON object").arg(jsonPath));
    quillmere::Outline outline;
    QString error;
    // The outline is filled completely and checked before save runs, so a faulty JSON never writes
    // the target file.
    if (!OutlineJson::fromJson(doc.object(), outline, &error))
        return fail(QStringLiteral("%1: %2").arg(jsonPath, error));
    const quillmere::PdbFile::Result saved = quillmere::PdbFile::save(path, outline);
    // Save failures report their detail, where load failures above report the message.
    if (!saved.ok)
        return fail(QStringLiteral("%1: %2").arg(path, saved.detail));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const platform::ToolHelp help = formattool::help(
        QStringLiteral("pdbtool"), QStringLiteral("quillmere outline databases (\".pdb\") as JSON, and back"),
        QStringLiteral("dump prints the outline database FILE as JSON on standard output. build writes FILE from the "
                       "JSON file JSON.\n\nA file dumped and built again has the same bytes. A fault exits with status "
                       "1 and one line naming the field."));
    return formattool::run(argc, argv, help, {dump, build});
}
