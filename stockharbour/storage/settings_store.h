#pragma once

#include "stockharbour/storage/settings_record.h"
#include "stockharbour/storage/system_proxy.h"

#include "platform/core/registry_store.h"
#include "platform/secrets/secret_store.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

namespace stockharbour {

// Everything the settings reach outside themselves; tests replace parts.
struct SettingsEnvironment {
    QString registryRoot; // empty: the user's registry store
    QString programFolder; // with a trailing separator
    QString programPath; // the program started at login
    QString documentsFolder; // the user's documents folder
    QString autostartDir; // empty: the desktop's autostart folder
    SystemProxyQuery proxyQuery; // default: querySystemProxy
    std::shared_ptr<platform::SecretStore> secrets; // default: the desktop's

    // The running program's folders and the desktop services.
    static SettingsEnvironment system();
};

// The per-user settings kept in the registry store: the packed record, the
// data-file path, the alert sounds and the trading sites. The proxy password
// lives in the desktop's secret service where one runs (the record's field
// then stays empty) and in the user's private record otherwise.
class TSettingsStore {
public:
    static const QString kRegistryKey; // SOFTWARE\Marrowby\Stockharbour
    static const QString kAutostartName; // Stockharbour
    static const QString kSecretKey; // proxy password entry

    explicit TSettingsStore(SettingsEnvironment environment = SettingsEnvironment::system());

    TConfiguration config;
    bool FirstRun = false;
    bool IEProxyAvailable = false;
    QStringList tradeSites; // "name\taddress" entries
    QString DataFileName;
    QString AlarmWavBelow;
    QString AlarmWavAbove;

    // True when the registry key could be created or opened.
    bool load();
    // Writes the six values in order, stopping at the first failure; then
    // updates the start-at-login entry and InstDir. True when all six took.
    bool save();

    // Re-reads the system proxy (also when preferences are confirmed with the
    // system proxy choice); returns IEProxyAvailable.
    bool refreshSystemProxy();

    // The folder for a new data file ("Stockharbour Data" in documents).
    QString defaultDataFolder() const;
    QString programFolder() const { return m_env.programFolder; }

    const SettingsEnvironment &environment() const { return m_env; }

    static QStringList defaultTradeSites();

private:
    SettingsEnvironment m_env;
};

// The main window on a first run: 95% of the monitor's width, 85% of its
// height, centred on it.
QRect firstRunMainWindowRect(const QRect &monitor);

} // namespace stockharbour
