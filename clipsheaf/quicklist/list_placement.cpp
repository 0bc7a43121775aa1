/*
 * Screen geometry for the quick list and its companions. Each function takes rectangles and points
 * and returns a position or a size, with no state of its own.
 */
#include "clipsheaf/quicklist/list_placement.h"

#include <algorithm>

namespace clipsheaf::ListPlacement {

namespace {
constexpr int kTipOffset = 15;
}

QPoint anchor(const std::optional<QRect> &caret, QPoint pointer, const QRect &screen)
{
    if (caret && caret->isValid()) {
        // A caret whose top-left lies up to 25 px off the screen is still believed. On a screen
        // with left 0, a caret at left -20 is used, but one at -30 falls back to the pointer. An
        // invalid caret rectangle also falls back.
        const QRect believable = screen.adjusted(-kCaretSlack, -kCaretSlack, kCaretSlack, kCaretSlack);
        if (believable.contains(caret->topLeft()))
            return {caret->left(), caret->bottom() + 1};
    }
    return pointer;
}

QRect keepOnScreen(QRect window, const QRect &screen)
{
    // Right and bottom are fixed before left and top, so a window larger than the screen ends up
    // aligned to its top-left corner.
    if (window.right() > screen.right())
        window.moveRight(screen.right());
    if (window.bottom() > screen.bottom())
        window.moveBottom(screen.bottom());
    if (window.left() < screen.left())
        window.moveLeft(screen.left());
    if (window.top() < screen.top())
        window.moveTop(screen.top());
    return window;
}

int previewLeft(const QRect &listWindow, int previewWidth, const QRect &screen)
{
    const int right = listWindow.right() + 1;
    // For example, with screen right 1919 and a preview 300 wide, a list ending at 1700 gives 1701
    // ≥ 1620. The preview then goes left of the list, but never past the screen's left edge.
    if (right >= screen.right() + 1 - previewWidth)
        return std::max(screen.left(), listWindow.left() - previewWidth);
    return right;
}

QPoint tooltipPosition(QPoint mouse, QSize tip, const QRect &screen)
{
    QPoint at(mouse.x() + kTipOffset, mouse.y() + kTipOffset);
    if (at.x() + tip.width() - 1 > screen.right())
        at.setX(screen.right() + 1 - tip.width());
    if (at.y() + tip.height() - 1 > screen.bottom())
        at.setY(std::max(screen.top(), mouse.y() - tip.height() - kTipOffset));
    return at;
}

int tooltipWrapWidth(QPoint mouse, const QRect &screen)
{
    // The width is at least 1, so a pointer at the right edge still gives a usable wrap width.
    return std::max(1, screen.right() + 1 - (mouse.x() + kTipOffset));
}

} // namespace clipsheaf::ListPlacement
