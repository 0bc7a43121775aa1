// The accessibility headers come first: the glib names they use collide with
// Qt's keywords otherwise.
#include <atspi/atspi.h>
#undef signals

#include "platform/x11/atspi_focus.h"
#include "platform/x11/gobject_ref.h"

#include "platform/x11/window_focus.h"
#include "platform/x11/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <QtGlobal>

#include <unistd.h>

namespace platform {

namespace {

// A program that stops answering must hold neither the hot key's list nor a
// paste up for long.
constexpr int kCallTimeoutMs = 500;
constexpr int kMaxDepth = 30;
constexpr int kMaxNodes = 2000;

using gobject::dropError;
using gobject::Ref;

bool hasState(AtspiAccessible *object, AtspiStateType state)
{
    AtspiStateSet *states = atspi_accessible_get_state_set(object);
    if (!states)
        return false;
    const bool has = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return has;
}

// The process that owns a top-level window, 0 when it does not say.
guint windowPid(unsigned long window)
{
    Display *d = sharedDisplay();
    if (!d || !window)
        return 0;
    const Atom atom = XInternAtom(d, "_NET_WM_PID", True);
    if (atom == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    guint pid = 0;
    if (XGetWindowProperty(d, window, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1 && format == 32)
        pid = static_cast<guint>(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

// Depth first below `node` for a showing, focused object; `budget` bounds the
// walk for toolkits without the collection interface.
AtspiAccessible *walkForFocus(AtspiAccessible *node, int depth, int &budget)
{
    if (depth > kMaxDepth || --budget < 0)
        return nullptr;
    GError *error = nullptr;
    const int count = atspi_accessible_get_child_count(node, &error);
    dropError(error);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible *child = atspi_accessible_get_child_at_index(node, i, &error);
        dropError(error);
        if (!child)
            continue;
        if (hasState(child, ATSPI_STATE_FOCUSED))
            return child;
        AtspiAccessible *inner =
            hasState(child, ATSPI_STATE_SHOWING) ? walkForFocus(child, depth + 1, budget) : nullptr;
        g_object_unref(child);
        if (inner)
            return inner;
    }
    return nullptr;
}

// The focused descendant of a window, through the collection interface the
// toolkits offer, else by walking the tree.
AtspiAccessible *focusedWithin(AtspiAccessible *window)
{
    GError *error = nullptr;
    if (AtspiCollection *collection = atspi_accessible_get_collection_iface(window)) {
        AtspiStateSet *states = atspi_state_set_new(nullptr);
        atspi_state_set_add(states, ATSPI_STATE_FOCUSED);
        AtspiMatchRule *rule =
            atspi_match_rule_new(states, ATSPI_Collection_MATCH_ALL, nullptr, ATSPI_Collection_MATCH_NONE, nullptr,
                                 ATSPI_Collection_MATCH_NONE, nullptr, ATSPI_Collection_MATCH_NONE, FALSE);
        GArray *matches =
            atspi_collection_get_matches(collection, rule, ATSPI_Collection_SORT_ORDER_CANONICAL, 1, TRUE, &error);
        dropError(error);
        g_object_unref(rule);
        g_object_unref(states);
        g_object_unref(collection);
        if (matches) {
            AtspiAccessible *found = matches->len > 0 ? g_array_index(matches, AtspiAccessible *, 0) : nullptr;
            for (guint i = 1; i < matches->len; ++i)
                g_object_unref(g_array_index(matches, AtspiAccessible *, i));
            g_array_free(matches, TRUE);
            if (found)
                return found;
        }
    }
    int budget = kMaxNodes;
    return walkForFocus(window, 0, budget);
}

} // namespace

bool atspiAvailable()
{
    // Without a session bus the library would try to start one, and talk; a
    // bus that appears later (the session starting after us) is still taken.
    static bool connected = false;
    if (connected)
        return true;
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    if (atspi_init() < 0)
        return false;
    atspi_set_timeout(kCallTimeoutMs, kCallTimeoutMs);
    connected = true;
    return true;
}

AtspiAccessible *focusedAccessible(unsigned long topLevel)
{
    if (!atspiAvailable())
        return nullptr;
    if (!topLevel)
        topLevel = WindowFocus::activeWindow();
    const guint self = static_cast<guint>(::getpid());
    // The program owning the window when it says which; our own windows are
    // never a target, so then any other program's.
    guint owner = windowPid(topLevel);
    if (owner == self)
        owner = 0;
    GError *error = nullptr;
    Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop.p)
        return nullptr;
    const int apps = atspi_accessible_get_child_count(desktop.p, &error);
    dropError(error);
    // The active window first; then any window, as a toolkit may take the
    // active state off its window while another client holds the keyboard
    // (the hot key's own grab), yet keep the focused control.
    for (const bool activeOnly : {true, false}) {
        for (int a = 0; a < apps; ++a) {
            Ref<AtspiAccessible> app(atspi_accessible_get_child_at_index(desktop.p, a, &error));
            dropError(error);
            if (!app.p)
                continue;
            const guint pid = atspi_accessible_get_process_id(app.p, &error);
            dropError(error);
            if (pid == self || (owner && pid != owner))
                continue;
            const int windows = atspi_accessible_get_child_count(app.p, &error);
            dropError(error);
            for (int w = 0; w < windows; ++w) {
                Ref<AtspiAccessible> window(atspi_accessible_get_child_at_index(app.p, w, &error));
                dropError(error);
                if (!window.p || (activeOnly && !hasState(window.p, ATSPI_STATE_ACTIVE)))
                    continue;
                if (AtspiAccessible *focused = focusedWithin(window.p))
                    return focused;
            }
        }
    }
    return nullptr;
}

} // namespace platform
