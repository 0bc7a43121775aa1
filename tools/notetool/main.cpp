// notetool: a note database as JSON and back.
//   notetool dump FILE         prints the database as JSON
//   notetool build JSON FILE   makes a new database from JSON
#include "note_json.h"

#include "tools/common/format_tool.h"

#include <QFile>

namespace {

int dump(const QString &path)
{
    QByteArray json;
    QString error;
    if (!notetool::dumpDatabase(path, json, error))
        return formattool::fail(path + ": " + error);
    return formattool::printOutput(json);
}

int build(const QString &jsonPath, const QString &path)
{
    QFile in(jsonPath);
    if (!in.open(QIODevice::ReadOnly))
        return formattool::fail(jsonPath + ": " + in.errorString());
    QString error;
    if (!notetool::buildDatabase(in.readAll(), path, error))
        return formattool::fail(jsonPath + ": " + error);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const platform::ToolHelp help = formattool::help(
        QStringLiteral("notetool"), QStringLiteral("leafwise note databases as JSON, and back"),
        QStringLiteral("dump prints the note database FILE (the \".ISD\" records file; its \".ISM\" descriptor lies "
                       "beside it) as JSON on standard output. build makes a new note database FILE from the JSON file "
                       "JSON.\n\nA fault exits with status 1 and one line saying what is wrong."));
    return formattool::run(argc, argv, help, {dump, build}, formattool::Usage::Synopsis);
}
