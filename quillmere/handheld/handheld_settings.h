#pragma once

#include "platform/core/registry_store.h"

#include <QString>

namespace quillmere {

// What the stored "Preferences" value says about the handheld user; the
// value is read by its first character.
enum class HandheldUserState {
    Undecided, // empty or unknown: detect from scratch
    NoUser, // "1": no usable handheld user
    OneUser, // "2": exactly one
    ChosenUser, // "3": one of several, chosen by the user
};

// The handheld values of the program's registry key, and the sync
// software's program path. Missing values read as their defaults.
class HandheldSettings {
public:
    explicit HandheldSettings(platform::RegistryStore store = platform::RegistryStore());

    static const char kProgramKey[]; // "Software\Vellandt\Quillmere"
    // Switches the Preferences dialog also writes (through AppSettings).
    static constexpr char kWarnSaveValue[] = "WarnSave";
    static constexpr char kInstallOfferValue[] = "InstallOffer";

    // "Preferences" as stored; see HandheldUserState.
    QString state() const;
    static HandheldUserState stateOf(const QString &stored);
    // The stored text of a decided state ("1", "2" or "3").
    static QString storedText(HandheldUserState state);
    QString userId() const;
    // "UserID" as a number; 0 when empty or not a number.
    int userIndex() const;
    QString backupDir() const;
    QString installDir() const;
    bool installOffer() const; // default on
    bool warnSave() const; // default on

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
