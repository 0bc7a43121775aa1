#pragma once

#include "quillmere/app/app_settings.h"

#include <QRect>
#include <QStringList>

namespace quillmere::Startup {

// The program waits this long at start-up, splash screen or not.
constexpr int WaitMs = 2500;
// The stored width of a minimised main window.
constexpr int MinimisedWidth = 160;

// The arguments that name files (everything but options), in order.
QStringList filesFromArguments(const QStringList &arguments);

// How the main window is first shown from the stored placement.
struct MainPlacement {
    enum Kind { Default, Maximised, RestoreOnly, MoveTo } kind = Default;
    QRect rect;
};
MainPlacement mainPlacement(const AppSettings::Placement &stored);

} // namespace quillmere::Startup
