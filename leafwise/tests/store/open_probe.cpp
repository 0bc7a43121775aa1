// Opens a note database as another user and says what it found, for the
// tests of databases in folders that user cannot write (the suite itself
// runs as the super-user, whom file permissions do not bind).
//   leafwise_open_probe USER|- DATABASE KEY
// Prints "result=R readonly=0|1 found=0|1 title=T put=P" and exits 0, or
// exits 2 when it could not become USER.
#include "leafwise/store/note_database.h"

#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const QString user = QString::fromLocal8Bit(argv[1]);
    if (user != QLatin1String("-")) {
        const passwd *pw = getpwnam(argv[1]);
        if (!pw || setgroups(0, nullptr) != 0 || setgid(pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0)
            return 2;
        if (setuid(0) == 0) // the drop must not be reversible
            return 2;
    }
    leafwise::NoteDatabase db;
    const int result = int(db.openDatabaseFiles(QString::fromLocal8Bit(argv[2])));
    const QString key = QString::fromLocal8Bit(argv[3]);
    const bool found = db.get(key) == leafwise::NoteDatabase::kFound;
    const int put = db.isOpen() ? int(db.put(key, leafwise::NoteRecord())) : -1;
    std::printf("result=%d readonly=%d found=%d title=%s put=%d\n", result, db.isReadOnly() ? 1 : 0, found ? 1 : 0,
                found ? qPrintable(db.record().title) : "", put);
    return 0;
}
