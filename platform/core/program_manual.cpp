/*
 * Finds a program's HTML manual under ../share/doc/<program> relative to the executable's folder.
 * page() checks that the file exists and returns an empty URL otherwise, so callers test for
 * emptiness.
 */
#include "platform/core/program_manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform::ProgramManual {

QString folder(const QString &program)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/doc/" + program);
}

QUrl page(const QString &program, const QString &fileName, const QString &anchor)
{
    const QFileInfo file(folder(program) + '/' + fileName);
    if (!file.isFile())
        return {};
    QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

} // namespace platform::ProgramManual
