#pragma once

#include <QString>

namespace platform {

// Folders the programs ask the system for.
namespace SpecialFolders {
// The user's documents folder (XDG_DOCUMENTS_DIR, else $HOME/Documents).
QString documents();
// The folder of the running program's executable.
QString programFolder();
// The temporary folder, with a trailing separator.
QString temp();
// Per-user writable data folder of the named program ($XDG_DATA_HOME/<name>).
QString appData(const QString &programName);
} // namespace SpecialFolders

} // namespace platform
