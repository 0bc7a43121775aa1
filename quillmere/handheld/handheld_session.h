#pragma once

#include "quillmere/handheld/handheld_settings.h"
#include "platform/handheld_install/install_client.h"

namespace quillmere {

class HandheldUi;

// The program's link to the install library: the loaded library, whether
// it is loaded (cleared to force a new detection) and whether it is
// available, plus the detection of the handheld user to work with.
class HandheldSession {
public:
    explicit HandheldSession(HandheldSettings settings = HandheldSettings());

    HandheldSettings &settings() { return m_settings; }
    platform::HandheldInstallApi &api() { return m_library; }
    bool isLoaded() const { return m_loaded; }
    bool isAvailable() const { return m_available; }

    // Loads the library from the folder of "HotSyncPath" and decides the
    // handheld user, storing the outcome. Returns true when anything changed.
    bool detectUser(HandheldUi &ui);

    // The state update of "&Save": detects while the library is not loaded.
    void updateForSave(HandheldUi &ui);
    // The state update of "Open From Backup Folder": always detects anew.
    void updateForOpenFromBackup(HandheldUi &ui);

    // "Select User" is enabled only for state "3".
    bool selectUserEnabled() const;
    // "Open From Backup Folder" is disabled for state "1".
    bool openFromBackupEnabled() const;

    // "Select User": the user list dialog; a new choice is stored with its
    // folders. True when the user changed.
    bool selectUser(HandheldUi &ui);

    // Loads the library unless loaded; false when it cannot be.
    bool ensureLoaded();

private:
    bool loadLibrary();
    void storeFolders(int userIndex);

    HandheldSettings m_settings;
    platform::HandheldInstallClient m_library;
    bool m_loaded = false;
    bool m_available = false;
};

} // namespace quillmere
