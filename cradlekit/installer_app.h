#pragma once

#include <QStringList>

namespace cradlekit {

// The program run after the application object exists: finds the sync
// software and its install library, then runs the installer dialog for
// `files`. Missing software ends the run with a message.
int runInstaller(const QStringList &files);

} // namespace cradlekit
