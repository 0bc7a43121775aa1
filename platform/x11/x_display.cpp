#include "x_display.h"

#include <mutex>

namespace platform {

Display *sharedDisplay()
{
    static Display *display = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        display = XOpenDisplay(nullptr);
    });
    return display;
}

} // namespace platform
