#pragma once

#include <QString>

namespace platform {
class RegistryStore;
class AutostartEntry;
} // namespace platform

namespace ramsweep {

// Writes the start-at-login entry ("path" Startup) or removes it.
bool applyAutoRun(bool on, const QString &programPath, platform::AutostartEntry &entry);

// INSTALL: keeps the four start-up values (with the installer's defaults)
// and the start-at-login entry in step with "AutoRun".
void runInstallHook(const platform::RegistryStore &store, platform::AutostartEntry &entry, const QString &programPath);

// UNINSTALL with no copy running: removes the entry and the whole settings key.
void runUninstallHook(const platform::RegistryStore &store, platform::AutostartEntry &entry);

} // namespace ramsweep
