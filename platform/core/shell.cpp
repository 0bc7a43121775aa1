#include "shell.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform::Shell {

QString openCommand()
{
    const QString custom = qEnvironmentVariable("SUITE_OPEN_COMMAND");
    return custom.isEmpty() ? QStringLiteral("xdg-open") : custom;
}

bool isExecutable(const QString &target)
{
    const QFileInfo info(target);
    return info.isFile() && info.isExecutable();
}

bool open(const QString &target)
{
    if (target.trimmed().isEmpty())
        return false;
    // A local path that does not exist would only make the handler show an
    // error of its own; report the failure to the caller instead.
    const QUrl url(target);
    const bool looksLikeUrl = url.isValid() && url.scheme().size() > 1;
    if (!looksLikeUrl && !QFileInfo::exists(target))
        return false;
    if (!looksLikeUrl && isExecutable(target))
        return startProgram(target);
    return QProcess::startDetached(openCommand(), {target});
}

bool startProgram(const QString &program, const QStringList &arguments, const QString &workingDir)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    return process.startDetached();
}

} // namespace platform::Shell
