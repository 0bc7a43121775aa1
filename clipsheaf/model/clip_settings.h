#pragma once

#include "clipsheaf/model/hotkey_names.h"
#include "platform/core/registry_store.h"

#include <QString>

namespace clipsheaf {

// Every setting the program keeps, with its default.
struct ClipSettings {
    int catcombo = 0;
    bool lba = true;
    bool ctrl = true, shift = false, alt = false, win = false;
    int hkindex = defaultHotkeyIndex();
    bool backup = true;
    bool paste = true;
    bool showbmp = true;
    bool showx = true;
    bool autoText = true; // "auto"
    bool txtcurr = true, txtspec = false, txtcat = false;
    int catcombo3 = 0;
    bool dup = true;
    bool autobmp = true;
    bool bmpcurr = true, bmpspec = false;
    int catcombo2 = 0;
    bool save = true;
    bool start = true;
    bool systray = true;
    bool hide = true;
    bool playsound = false;
    bool sound = false, beep = true;
    QString soundedit;
    bool global = false;
    int gpaste = 0;
    bool showtip = true;
    int ct = 0;
    bool del = false;
    QString CurrentVer = QStringLiteral("2.0");
    QString CurrentPath; // the program's full path
    int plheight = 8;
    bool shrink = true;
    int wedit = 250;
    bool preview = false;
    int copyitem = 25;
    bool margin = true;
    bool viewns = false;
    int msrg = 0;
    int autosaverg = 0;
    int asse = 2;
    bool tooltip = true;
    QString prevfile;
    QString currdb;

    friend bool operator==(const ClipSettings &, const ClipSettings &) = default;
};

// Lengths of the lists the index settings point into.
struct SettingLists {
    int categories = 0;
    int hotkeys = 95;
    int tips = 35;
};

// The settings in the registry key "Software\Dunmarrow\Clipsheaf1.0".
class ClipSettingsStore {
public:
    static constexpr char kKey[] = "Software\\Dunmarrow\\Clipsheaf1.0";
    static constexpr char kAutostartName[] = "Clipsheaf";

    // `programPath` is the program's full path, `dataFolder` the folder of
    // the default data file; `autostartDir` where start-at-login entries go
    // (empty: the user's autostart folder).
    ClipSettingsStore(platform::RegistryStore store, QString programPath, QString dataFolder,
                      QString autostartDir = QString());

    // The store of the running program: the user's registry, the program's
    // own path, and its per-user data folder for the default data file
    // (the program's install folder is not writable).
    static ClipSettingsStore forThisProgram();
    static QString defaultDataFolder();

    ClipSettings defaults() const;

    // The data file path ("currdb"), written with its default when absent.
    QString readDataFilePath() const;
    void writeDataFilePath(const QString &path) const;

    // Reads every value. On the first run (no key, or "FirstTime" absent or
    // 1) the defaults are written at once and true is returned.
    bool read(ClipSettings &settings, const SettingLists &lists) const;
    // Writes every value ("FirstTime" 0) with the indexes clamped, and writes
    // or removes the start-at-login entry per "start".
    void write(const ClipSettings &settings, const SettingLists &lists) const;

private:
    platform::RegistryStore m_store;
    QString m_programPath;
    QString m_dataFolder;
    QString m_autostartDir;
};

} // namespace clipsheaf
