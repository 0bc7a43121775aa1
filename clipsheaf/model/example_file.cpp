/*
 * Answers the configuration window's questions about the shipped example file: whether a path
 * names it, its path in a folder, where the open dialog starts, the new "prevfile" on open, and
 * the ".db" suffix for saved names.
 */
#include "clipsheaf/model/example_file.h"

#include <QDir>
#include <QFileInfo>

namespace clipsheaf::ExampleFile {

bool isExample(const QString &dataFilePath)
{
    return QFileInfo(dataFilePath).fileName().compare(QLatin1String(kFileName), Qt::CaseInsensitive) == 0;
}

QString pathIn(const QString &folder)
{
    return QDir(folder).absoluteFilePath(QLatin1String(kFileName));
}

OpenDialogStart openDialogStart(const QString &prevfile)
{
    OpenDialogStart start;
    start.fileName = QStringLiteral("data.db");
    // A blank or whitespace-only prevfile leaves the folder empty, the name "data.db" and
    // previousFound false.
    if (prevfile.trimmed().isEmpty())
        return start;
    const QFileInfo info(prevfile);
    start.folder = info.absolutePath();
    start.fileName = info.fileName();
    start.previousFound = info.isFile();
    return start;
}

std::optional<QString> prevfileOnOpen(const QString &current, const QString &opening)
{
    if (isExample(opening))
        return current;
    return std::nullopt;
}

QString withDbExtension(const QString &chosen)
{
    if (chosen.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".db");
}

} // namespace clipsheaf::ExampleFile
