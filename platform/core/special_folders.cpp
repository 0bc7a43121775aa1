#include "special_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform::SpecialFolders {

QString documents()
{
    // QStandardPaths falls back to $HOME when user-dirs.dirs names no
    // documents folder; the documents folder is what the programs expect.
    const QString fromEnv = qEnvironmentVariable("XDG_DOCUMENTS_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    const QString home = QDir::homePath();
    const QString std = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!std.isEmpty() && QDir::cleanPath(std) != QDir::cleanPath(home))
        return std;
    return home + "/Documents";
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString temp()
{
    QString dir = QDir::tempPath();
    if (!dir.endsWith('/'))
        dir += '/';
    return dir;
}

QString appData(const QString &programName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + '/' + programName;
}

} // namespace platform::SpecialFolders
