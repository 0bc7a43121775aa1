#include "screen_saver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>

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

ScreenSaverState queryScreenSaverService()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return ScreenSaverState::Unknown;
    const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
    const QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                             service, QStringLiteral("GetActive"));
    const QDBusReply<bool> reply = bus.call(call, QDBus::Block, 1000);
    if (!reply.isValid())
        return ScreenSaverState::Unknown;
    return reply.value() ? ScreenSaverState::On : ScreenSaverState::Off;
}

ScreenSaverState combineScreenSaverAnswers(ScreenSaverState xExtension, ScreenSaverState desktopService)
{
    return xExtension != ScreenSaverState::Unknown ? xExtension : desktopService;
}

ScreenSaverState screenSaverState()
{
    const ScreenSaverState x = queryScreenSaver();
    if (x != ScreenSaverState::Unknown)
        return x;
    return combineScreenSaverAnswers(x, queryScreenSaverService());
}

} // namespace platform
