/*
 * Opens a separate Xlib connection that grabs one key combination on the root window and holds it
 * until closeOtherClient closes the connection. XSync makes the grab reach the server before the
 * function returns.
 */
#include "x11_other_client.h"

#include <X11/Xlib.h>

struct OtherXClient {
    Display *display;
};

OtherXClient *grabKeyInOtherClient(unsigned long keysym, unsigned modifierMask)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return nullptr;
    XGrabKey(d, XKeysymToKeycode(d, keysym), modifierMask, DefaultRootWindow(d), True, GrabModeAsync, GrabModeAsync);
    XSync(d, False);
    return new OtherXClient {d};
}

void closeOtherClient(OtherXClient *client)
{
    if (client) {
        XCloseDisplay(client->display);
        delete client;
    }
}

unsigned controlMask()
{
    return ControlMask;
}
