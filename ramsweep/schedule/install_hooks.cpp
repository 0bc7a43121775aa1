/*
 * Carries out the installer's INSTALL and UNINSTALL requests on the settings key and the
 * start-at-login entry.
 */
#include "ramsweep/schedule/install_hooks.h"

#include "platform/core/autostart_entry.h"
#include "platform/core/registry_store.h"
#include "ramsweep/schedule/ramsweep_settings.h"

namespace ramsweep {

bool applyAutoRun(bool on, const QString &programPath, platform::AutostartEntry &entry)
{
    if (on)
        return entry.set(programPath, {QStringLiteral("Startup")});
    return entry.remove();
}

void runInstallHook(const platform::RegistryStore &store, platform::AutostartEntry &entry, const QString &programPath)
{
    const platform::RegistryKey existing = store.openKey(kSettingsKey);
    auto read = [&](const char *name, qint32 fallback) {
        // A missing key or value yields the installer defaults: AutoRun 1, amount index 0, count 1
        // and delay 1.
        return existing.isValid() ? existing.readInt(name).value_or(fallback) : fallback;
    };
    const bool autoRun = read(value_names::kAutoRun, 1) != 0;
    // With AutoRun off only the entry is removed, and the stored values are left alone.
    if (!autoRun) {
        applyAutoRun(false, programPath, entry);
        return;
    }
    const qint32 amount = read(value_names::kStartupAmount, 0);
    const qint32 count = read(value_names::kStartupCount, 1);
    const qint32 delay = read(value_names::kStartupDelay, 1);
    // Rewrites the four values so each one is present afterwards, whether it was read or
    // defaulted. The idle start-up mode is not touched.
    platform::RegistryKey key = store.createKey(kSettingsKey);
    key.writeInt(value_names::kAutoRun, 1);
    key.writeInt(value_names::kStartupAmount, amount);
    key.writeInt(value_names::kStartupCount, count);
    key.writeInt(value_names::kStartupDelay, delay);
    applyAutoRun(true, programPath, entry);
}

void runUninstallHook(const platform::RegistryStore &store, platform::AutostartEntry &entry)
{
    entry.remove();
    // The entry goes first, then the whole settings key with every value in it.
    store.deleteKey(kSettingsKey);
}

} // namespace ramsweep
