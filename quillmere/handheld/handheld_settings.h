#pragma once

#include "platform/core/registry_store.h"

#include <QString>

namespace quillmere {

// The handheld values of the program's registry key, and the sync
// software's "HotSyncPath". Missing values read as their defaults.
class HandheldSettings {
public:
    explicit HandheldSettings(platform::RegistryStore store = platform::RegistryStore());

    static const char kProgramKey[]; // "Software\Vellandt\Quillmere"
    static const char kSyncCoreKey[];

    // "Preferences": "1" no usable handheld user, "2" exactly one, "3" one of several.
    QString state() const;
    QString userId() const;
    // "UserID" as a number; 0 when empty or not a number.
    int userIndex() const;
    QString backupDir() const;
    QString installDir() const;
    bool installOffer() const; // default on
    bool warnSave() const;     // default on

    void setStateAndUser(const QString &state, const QString &userId);
    void setUserId(const QString &userId);
    void setFolders(const QString &backupDir, const QString &installDir);
    void setInstallOffer(bool on);
    void setWarnSave(bool on);

    QString hotSyncPath() const;

private:
    QString readString(const char *name) const;
    bool readFlag(const char *name) const;
    void writeString(const char *name, const QString &value);

    platform::RegistryStore m_store;
};

} // namespace quillmere
