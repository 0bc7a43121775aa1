#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace clipsheaf {

// Where the pop-up list and the windows beside it go on the screen.
namespace ListPlacement {

// How far a reported caret may lie beyond the screen before it is not believed.
inline constexpr int kCaretSlack = 25;

// The point the list's top-left corner goes to: right under the caret (a
// rectangle in screen coordinates) when one is known and on the screen, else
// under the mouse pointer.
QPoint anchor(const std::optional<QRect> &caret, QPoint pointer, const QRect &screen);

// The window moved up and left (and never past the top-left corner) so that
// it lies on the screen.
QRect keepOnScreen(QRect window, const QRect &screen);

// The preview's left edge: beside the list's right edge, or left of the list
// when there is no room on the right.
int previewLeft(const QRect &listWindow, int previewWidth, const QRect &screen);

// The tooltip window: 15 pixels right of and below the mouse, pulled back to
// the screen's right edge, and above the mouse when it would pass the bottom.
QPoint tooltipPosition(QPoint mouse, QSize tip, const QRect &screen);
// The widest a one-line tooltip may be before it wraps: from its left edge to
// the screen's right edge.
int tooltipWrapWidth(QPoint mouse, const QRect &screen);

} // namespace ListPlacement
} // namespace clipsheaf
