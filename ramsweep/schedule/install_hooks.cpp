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

void runInstallHook(const platform::RegistryStore &store, platform::AutostartEntry &entry,
                    const QString &programPath)
{
    const platform::RegistryKey existing = store.openKey(kSettingsKey);
    auto read = [&](const char *name, qint32 fallback) {
        return existing.isValid() ? existing.readInt(name).value_or(fallback) : fallback;
    };
    const bool autoRun = read("AutoRun", 1) != 0;
    if (!autoRun) {
        applyAutoRun(false, programPath, entry);
        return;
    }
    const qint32 amount = read("StartupAmount", 0);
    const qint32 count = read("StartupCount", 1);
    const qint32 delay = read("StartupDelay", 1);
    platform::RegistryKey key = store.createKey(kSettingsKey);
    key.writeInt("AutoRun", 1);
    key.writeInt("StartupAmount", amount);
    key.writeInt("StartupCount", count);
    key.writeInt("StartupDelay", delay);
    applyAutoRun(true, programPath, entry);
}

void runUninstallHook(const platform::RegistryStore &store, platform::AutostartEntry &entry)
{
    entry.remove();
    store.deleteKey(kSettingsKey);
}

} // namespace ramsweep
