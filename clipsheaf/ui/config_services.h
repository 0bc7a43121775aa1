#pragma once

#include "platform/core/registry_store.h"

#include <QString>

namespace clipsheaf {

// Where the configuration window finds its settings, data and help, so tests
// can point it at folders of their own.
struct ConfigServices {
    platform::RegistryStore registry;
    QString programPath; // the program's full path (the "CurrentPath" setting, start at login)
    QString programFolder; // holds the example page and the example data file
    QString dataFolder; // holds the default "data.db"
    QString autostartDir; // empty: the user's autostart folder
    QString helpFolder; // the manual's pages
    bool useTray = true; // false: never show a tray icon (as when no tray runs)

    static ConfigServices forThisProgram();
};

// The update server's address: a value of its own beside the settings.
inline constexpr char kUpdateServerValue[] = "UpdateServer";
inline constexpr char kDefaultUpdateServer[] = "http://updates.dunmarrow.example";

} // namespace clipsheaf
