#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The shell's "open": hands a document, folder or URL to the desktop's
// default handler, or starts a program. Nothing goes through a command
// interpreter; every target is passed as one argument.
namespace Shell {
// Opens a document, folder, web or mail address with the desktop's handler.
bool open(const QString &target);
// Starts a program detached with its arguments and working folder.
bool startProgram(const QString &program, const QStringList &arguments = {}, const QString &workingDir = {});
// True when `target` names an executable file rather than a document.
bool isExecutable(const QString &target);
// The handler `open` uses (xdg-open unless SUITE_OPEN_COMMAND names another,
// which tests use to observe what was opened).
QString openCommand();
} // namespace Shell

} // namespace platform
