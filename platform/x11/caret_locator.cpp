// The accessibility headers come first: the glib names they use collide with
// Qt's keywords otherwise.
#include <atspi/atspi.h>

#include "platform/x11/atspi_focus.h"
#include "platform/x11/caret_locator.h"
#include "platform/x11/gobject_ref.h"

#include <QByteArray>

namespace platform {

using gobject::dropError;
using gobject::Ref;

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
