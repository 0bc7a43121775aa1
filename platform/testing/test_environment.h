#pragma once

#include <QString>

#include <functional>
#include <ostream>

// Readable failure messages for Qt strings in test assertions.
void PrintTo(const QString &text, std::ostream *os);

namespace platform::testing {

// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME,
// XDG_DOCUMENTS_DIR and XDG_RUNTIME_DIR (mode 0700) at fresh folders below
// one temporary folder, so a test never reads or writes the user's own
// settings. Returns that folder; it is removed at exit.
QString isolateUserFolders();

// The folder made by isolateUserFolders().
QString sandboxRoot();

// Path of a built executable of the suite (from SUITE_BUILD_DIR), searched
// in the build tree by file name.
QString builtExecutable(const QString &name);

// Runs the event loop until the condition holds; false when it still does not
// after the timeout.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000);

} // namespace platform::testing
