#pragma once

#include <QString>

namespace platform {

// Which top-level window of the desktop is active and which window has the
// keyboard focus, and moving them: X window ids throughout (0 = none).
namespace WindowFocus {
using WindowId = unsigned long;
// The window the window manager reports as active, else the focus window's top level.
WindowId activeWindow();
// The window that holds the keyboard focus.
WindowId focusedWindow();
// Asks the window manager to activate the window, raises it and gives it the focus.
bool activate(WindowId window);
// Gives the window the keyboard focus without raising it.
bool setFocus(WindowId window);
// The top-level window (direct child of the root) that contains the window.
WindowId topLevelOf(WindowId window);
// The next sibling in stacking order (0 when it is the last).
WindowId nextSibling(WindowId window);
// The window's class name (WM_CLASS class part), empty when unknown.
QString className(WindowId window);
// Whether the window belongs to this process (_NET_WM_PID).
bool belongsToThisProcess(WindowId window);
} // namespace WindowFocus

} // namespace platform
