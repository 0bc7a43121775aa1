/*
 * Maps key events in the quick list and in its preview window to QuickListCommand values. Only
 * Ctrl, Alt, Shift and Meta count as a chord, and in both functions a key with no chord or with
 * Ctrl alone can have a command. Any other chord gives None, and the list handles the key itself.
 * Category opening is decided separately, on Alt's release.
 */
#include "clipsheaf/quicklist/quick_list_commands.h"

namespace clipsheaf {

namespace {
// The keypad and other flags are masked out, so keypad Enter, which carries KeypadModifier, still
// pastes.
constexpr Qt::KeyboardModifiers kChordMask =
    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier;
}

QuickListCommand quickListCommandForKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers chord = modifiers & kChordMask;
    if (chord == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QuickListCommand::Paste;
        case Qt::Key_Escape:
            return QuickListCommand::Close;
        case Qt::Key_Delete:
            return QuickListCommand::Delete;
        default:
            return QuickListCommand::None;
        }
    }
    // Ctrl with any other modifier, such as Ctrl+Shift+X, is left to the list, which keeps Shift
    // and Ctrl selection keys working.
    if (chord != Qt::ControlModifier)
        return QuickListCommand::None;
    switch (key) {
    case Qt::Key_X:
        return QuickListCommand::CloseQuietly;
    case Qt::Key_M:
        return QuickListCommand::Move;
    case Qt::Key_D:
        return QuickListCommand::Disable;
    case Qt::Key_C:
        return QuickListCommand::Configuration;
    case Qt::Key_E:
        return QuickListCommand::Edit;
    case Qt::Key_P:
        return QuickListCommand::Preview;
    case Qt::Key_T:
        return QuickListCommand::Tooltips;
    case Qt::Key_G:
        return QuickListCommand::GlobalMethod;
    default:
        return QuickListCommand::None;
    }
}

bool isCategoryKeyRelease(int key, Qt::KeyboardModifiers modifiers, bool otherKeyWhileHeld)
{
    // Alt is left out of the mask because it is the key being released. The release opens the
    // categories only when Ctrl, Shift and Meta are up and no other key was pressed while Alt was
    // held.
    const Qt::KeyboardModifiers others = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier);
    return key == Qt::Key_Alt && others == Qt::NoModifier && !otherKeyWhileHeld;
}

QuickListCommand previewCommandForKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers chord = modifiers & kChordMask;
    // In the preview only Escape works without a chord, so Return and Delete give None here.
    if (chord == Qt::NoModifier)
        return key == Qt::Key_Escape ? QuickListCommand::Close : QuickListCommand::None;
    if (chord != Qt::ControlModifier)
        return QuickListCommand::None;
    switch (key) {
    case Qt::Key_E:
        return QuickListCommand::Configuration;
    case Qt::Key_D:
        return QuickListCommand::Disable;
    case Qt::Key_P:
        return QuickListCommand::Preview;
    case Qt::Key_X:
        return QuickListCommand::CloseQuietly;
    default:
        return QuickListCommand::None;
    }
}

} // namespace clipsheaf
