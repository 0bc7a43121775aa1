#pragma once

#include "platform/core/registry_store.h"

#include <QString>

namespace cradlekit {

namespace texts {
extern const char kNoDesktop[];
extern const char kNoLibrary[];
extern const char kNoUsers[];
extern const char kPlaceOnCradle[];
extern const char kDownloadPage[];
} // namespace texts

// The folder of the sync program named by "HotSyncPath": the value cut at
// its last slash. Empty when the value is missing, longer than the 1024-byte
// buffer it is read into, or has no folder part.
QString hotSyncFolder(const platform::RegistryStore &store);

// The program's command line: every argument after the program name is a
// file to install, taken unchanged.
QStringList filesFromCommandLine(int argc, char **argv);

} // namespace cradlekit
