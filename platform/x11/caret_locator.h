#pragma once

#include <QRect>

#include <optional>

namespace platform {

// Where the text cursor of the focused program is on the screen, as far as the
// program tells over the accessibility bus: the caret as a thin rectangle in
// screen coordinates; the focused control's top-left corner when it has text
// but no caret extents; nothing when no accessible text has the focus.
namespace CaretLocator {
std::optional<QRect> caretRect();
} // namespace CaretLocator

} // namespace platform
