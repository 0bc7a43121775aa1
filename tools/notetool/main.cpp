// notetool: a note database as JSON and back.
//   notetool dump FILE         prints the database as JSON
//   notetool build JSON FILE   makes a new database from JSON
#include "note_json.h"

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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
