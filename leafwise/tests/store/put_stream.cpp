// Puts records into a note database without end, printing each key once its
// put has returned, until it is killed. The durability test kills it.
//   leafwise_put_stream DATABASE FIRST
#include "leafwise/store/note_database.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    leafwise::NoteDatabase db;
    if (db.openDatabaseFiles(QString::fromLocal8Bit(argv[1])) != leafwise::StoreResult::Ok)
        return 1;
    for (long i = std::atol(argv[2]);; ++i) {
        leafwise::NoteRecord r;
        r.title = QStringLiteral("note %1").arg(i);
        r.body = QStringLiteral("{\\rtf1 body %1 %2}").arg(i).arg(QString(1500, 'x'));
        const QString key = QStringLiteral("k%1").arg(i);
        if (db.put(key, r) != leafwise::StoreResult::Ok)
            return 1;
        std::printf("%s\n", qPrintable(key));
        std::fflush(stdout);
    }
}
