// notetool: a note database as JSON and back.
//   notetool dump FILE         prints the database as JSON
//   notetool build JSON FILE   makes a new database from JSON
#include "note_json.h"

#include "platform/core/tool_help.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "notetool: %s\n", qPrintable(QString(message).replace('\n', ' ')));
    return 1;
}

} // namespace

namespace {

const platform::ToolHelp &toolHelp()
{
    static const platform::ToolHelp help {
        QStringLiteral("notetool"),
        QStringLiteral("leafwise note databases as JSON, and back"),
        {QStringLiteral("dump FILE"), QStringLiteral("build JSON FILE")},
        QStringLiteral("dump prints the note database FILE (the \".ISD\" records file; its \".ISM\" descriptor lies "
                       "beside it) as JSON on standard output. build makes a new note database FILE from the JSON file "
                       "JSON.\n\nA fault exits with status 1 and one line saying what is wrong."),
        {}};
    return help;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (const auto answered = platform::answerHelpOrVersion(app.arguments().mid(1), toolHelp()))
        return *answered;
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == "dump") {
        QByteArray json;
        QString error;
        if (!notetool::dumpDatabase(args[1], json, error))
            return fail(args[1] + ": " + error);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : fail(QStringLiteral("cannot write the output"));
    }
    if (args.size() == 3 && args[0] == "build") {
        QFile in(args[1]);
        if (!in.open(QIODevice::ReadOnly))
            return fail(args[1] + ": " + in.errorString());
        QString error;
        if (!notetool::buildDatabase(in.readAll(), args[2], error))
            return fail(args[1] + ": " + error);
        return 0;
    }
    std::fprintf(stderr, "usage: notetool dump FILE\n       notetool build JSON FILE\n");
    return 2;
}
