#pragma once

#include <X11/Xlib.h>

namespace platform {

// The program's own Xlib connection for the facilities that do not go through
// Qt's; opened on first use, null without a display.
Display *sharedDisplay();

} // namespace platform
