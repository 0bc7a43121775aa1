#include "window_focus.h"

#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

namespace platform::WindowFocus {

namespace {

// Reads a single CARDINAL or WINDOW property.
bool readLongProperty(Display *d, Window w, const char *name, Atom type, unsigned long &value)
{
    const Atom atom = XInternAtom(d, name, True);
    if (atom == None)
        return false;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const int rc = XGetWindowProperty(d, w, atom, 0, 1, False, type, &actualType, &format, &count, &after, &data);
    const bool ok = rc == Success && data && count == 1 && format == 32;
    if (ok)
        value = *reinterpret_cast<unsigned long *>(data);
    if (data)
        XFree(data);
    return ok;
}

} // namespace

WindowId focusedWindow()
{
    Display *d = sharedDisplay();
    if (!d)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    return focus == PointerRoot ? 0 : focus;
}

WindowId activeWindow()
{
    Display *d = sharedDisplay();
    if (!d)
        return 0;
    unsigned long active = 0;
    if (readLongProperty(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW, active) && active)
        return active;
    return topLevelOf(focusedWindow());
}

WindowId topLevelOf(WindowId window)
{
    // The application's own top-level window is the one the window manager
    // marks with WM_STATE; a reparenting window manager's frame above it is
    // not the program's window.
    Display *d = sharedDisplay();
    if (!d || !window)
        return 0;
    const Atom wmState = XInternAtom(d, "WM_STATE", True);
    Window current = window;
    for (int depth = 0; depth < 64; ++depth) {
        if (wmState != None) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char *data = nullptr;
            const bool hasState = XGetWindowProperty(d, current, wmState, 0, 0, False, AnyPropertyType, &type, &format,
                                                     &count, &after, &data) == Success &&
                type != None;
            if (data)
                XFree(data);
            if (hasState)
                return current;
        }
        Window root = 0, parent = 0;
        Window *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, current, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return current;
        current = parent;
    }
    return current;
}

bool activate(WindowId window)
{
    Display *d = sharedDisplay();
    if (!d || !window)
        return false;
    const Atom netActive = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = netActive;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // a pager-like request: the window manager obeys it
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XRaiseWindow(d, window);
    XSetInputFocus(d, window, RevertToParent, CurrentTime);
    XSync(d, False);
    return true;
}

bool setFocus(WindowId window)
{
    Display *d = sharedDisplay();
    if (!d || !window)
        return false;
    XSetInputFocus(d, window, RevertToParent, CurrentTime);
    XSync(d, False);
    return true;
}

WindowId nextSibling(WindowId window)
{
    Display *d = sharedDisplay();
    if (!d || !window)
        return 0;
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, window, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    children = nullptr;
    if (!XQueryTree(d, parent, &root, &parent, &children, &count) || !children)
        return 0;
    WindowId next = 0;
    for (unsigned i = 0; i + 1 < count; ++i) {
        if (children[i] == window) {
            next = children[i + 1];
            break;
        }
    }
    XFree(children);
    return next;
}

QString className(WindowId window)
{
    Display *d = sharedDisplay();
    if (!d || !window)
        return {};
    XClassHint hint = {};
    if (!XGetClassHint(d, window, &hint))
        return {};
    const QString name = QString::fromLocal8Bit(hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

bool belongsToThisProcess(WindowId window)
{
    Display *d = sharedDisplay();
    unsigned long pid = 0;
    return d && window && readLongProperty(d, topLevelOf(window), "_NET_WM_PID", XA_CARDINAL, pid) &&
        pid == static_cast<unsigned long>(getpid());
}

} // namespace platform::WindowFocus
