#pragma once

#include <Qt>

namespace clipsheaf {

// The pop-up list's own commands, on keys and on its button row.
enum class QuickListCommand {
    None,
    Paste,
    Close, // Escape: the focus goes back to the paste target
    CloseQuietly, // Ctrl+X
    Categories,
    Delete,
    Move,
    Disable,
    Configuration,
    Edit,
    Preview,
    Tooltips,
    GlobalMethod,
};

// The command a key press in the list stands for; None leaves the key to the
// list (arrows, letters, selection with Shift and Ctrl). Alt alone opens the
// category menu when it is let go, so it is asked on release.
QuickListCommand quickListCommandForKey(int key, Qt::KeyboardModifiers modifiers);
bool isCategoryKeyRelease(int key, Qt::KeyboardModifiers modifiers, bool otherKeyWhileHeld);

// The preview window's keys map onto the same commands, with its own meaning
// of Ctrl+E (the configuration window) and Ctrl+P (close the preview).
QuickListCommand previewCommandForKey(int key, Qt::KeyboardModifiers modifiers);

} // namespace clipsheaf
