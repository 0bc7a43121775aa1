#include "screen_saver.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace platform {

ScreenSaverState queryScreenSaver()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return ScreenSaverState::Unknown;
    ScreenSaverState result = ScreenSaverState::Unknown;
    int eventBase = 0;
    int errorBase = 0;
    if (XScreenSaverQueryExtension(display, &eventBase, &errorBase)) {
        XScreenSaverInfo *info = XScreenSaverAllocInfo();
        if (info) {
            if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
                result = info->state == ScreenSaverOn ? ScreenSaverState::On : ScreenSaverState::Off;
            XFree(info);
        }
    }
    XCloseDisplay(display);
    return result;
}

} // namespace platform
