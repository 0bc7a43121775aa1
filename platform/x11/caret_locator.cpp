// The accessibility headers come first: the glib names they use collide with
// Qt's keywords otherwise.
#include <atspi/atspi.h>

#include "platform/x11/atspi_focus.h"
#include "platform/x11/caret_locator.h"

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

namespace platform {

namespace {

// A program that stops answering must not hold the hot key's list up long.
constexpr int kCallTimeoutMs = 250;

template <typename T>
struct Ref {
    T *p = nullptr;
    explicit Ref(T *ptr) : p(ptr) {}
    ~Ref()
    {
        if (p)
            g_object_unref(p);
    }
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    T *release()
    {
        T *out = p;
        p = nullptr;
        return out;
    }
};

void dropError(GError *&error)
{
    if (error) {
        g_error_free(error);
        error = nullptr;
    }
}

bool hasState(AtspiAccessible *object, AtspiStateType state)
{
    AtspiStateSet *states = atspi_accessible_get_state_set(object);
    if (!states)
        return false;
    const bool has = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return has;
}

// The focused descendant of a window, through the collection interface the
// toolkits offer, else by walking the tree a few levels deep.
AtspiAccessible *focusedWithin(AtspiAccessible *window)
{
    GError *error = nullptr;
    if (AtspiCollection *collection = atspi_accessible_get_collection_iface(window)) {
        AtspiStateSet *states = atspi_state_set_new(nullptr);
        atspi_state_set_add(states, ATSPI_STATE_FOCUSED);
        AtspiMatchRule *rule = atspi_match_rule_new(states, ATSPI_Collection_MATCH_ALL, nullptr,
            ATSPI_Collection_MATCH_NONE, nullptr, ATSPI_Collection_MATCH_NONE, nullptr, ATSPI_Collection_MATCH_NONE,
            FALSE);
        GArray *matches
            = atspi_collection_get_matches(collection, rule, ATSPI_Collection_SORT_ORDER_CANONICAL, 1, TRUE, &error);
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
    // Breadth-limited walk for toolkits without the collection interface.
    struct Walker {
        int budget = 2000;
        AtspiAccessible *find(AtspiAccessible *node, int depth)
        {
            if (depth > 30 || --budget < 0)
                return nullptr;
            GError *e = nullptr;
            const int count = atspi_accessible_get_child_count(node, &e);
            dropError(e);
            for (int i = 0; i < count; ++i) {
                AtspiAccessible *child = atspi_accessible_get_child_at_index(node, i, &e);
                dropError(e);
                if (!child)
                    continue;
                if (hasState(child, ATSPI_STATE_FOCUSED))
                    return child;
                const bool showing = hasState(child, ATSPI_STATE_SHOWING);
                AtspiAccessible *inner = showing ? find(child, depth + 1) : nullptr;
                g_object_unref(child);
                if (inner)
                    return inner;
            }
            return nullptr;
        }
    } walker;
    return walker.find(window, 0);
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

AtspiAccessible *focusedAccessible()
{
    if (!atspiAvailable())
        return nullptr;
    GError *error = nullptr;
    Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop.p)
        return nullptr;
    const int apps = atspi_accessible_get_child_count(desktop.p, &error);
    dropError(error);
    const guint self = guint(::getpid());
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
            if (pid == self)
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

std::optional<QRect> CaretLocator::caretRect()
{
    Ref<AtspiAccessible> focused(focusedAccessible());
    if (!focused.p)
        return std::nullopt;
    GError *error = nullptr;
    Ref<AtspiText> text(atspi_accessible_get_text_iface(focused.p));
    if (text.p) {
        const int caret = atspi_text_get_caret_offset(text.p, &error);
        dropError(error);
        const int length = atspi_text_get_character_count(text.p, &error);
        dropError(error);
        auto extents = [&](int offset) -> std::optional<QRect> {
            AtspiRect *r = atspi_text_get_character_extents(text.p, offset, ATSPI_COORD_TYPE_SCREEN, &error);
            dropError(error);
            if (!r)
                return std::nullopt;
            const QRect rect(r->x, r->y, r->width, r->height);
            g_free(r);
            if (rect.height() <= 0 || (rect.x() == 0 && rect.y() == 0 && rect.width() == 0))
                return std::nullopt;
            return rect;
        };
        if (caret >= 0) {
            if (caret < length) {
                if (auto r = extents(caret))
                    return QRect(r->left(), r->top(), 1, r->height());
            }
            // At the end of the text the caret stands right of the last character.
            if (caret > 0) {
                if (auto r = extents(caret - 1))
                    return QRect(r->right() + 1, r->top(), 1, r->height());
            }
        }
    }
    // A focused control that tells no caret: its top-left corner.
    Ref<AtspiComponent> component(atspi_accessible_get_component_iface(focused.p));
    if (!component.p)
        return std::nullopt;
    AtspiRect *r = atspi_component_get_extents(component.p, ATSPI_COORD_TYPE_SCREEN, &error);
    dropError(error);
    if (!r)
        return std::nullopt;
    const QRect rect(r->x, r->y, 1, std::max(1, std::min(r->height, 24)));
    g_free(r);
    return rect;
}

} // namespace platform
