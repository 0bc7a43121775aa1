#pragma once

#include <QString>
#include <Qt>

#include <functional>
#include <optional>

namespace platform {

// Input delivered to other programs on the desktop: which window has the
// focus, bringing a window forward, key presses and typed characters, Escape
// watched everywhere, and text handed straight to the focused text control.
// The X11 backend does it for real; tests use a recording fake, so logic
// built on this interface needs no X server.
class DesktopInput {
public:
    using WindowId = unsigned long; // 0 = none

    // A selection in a text control, in characters; -1 for none.
    struct TextSelection {
        int start = -1;
        int end = -1;
        friend bool operator==(const TextSelection &, const TextSelection &) = default;
    };

    virtual ~DesktopInput() = default;

    // The active top-level window, the window with the keyboard focus, and
    // the top-level window that holds a window.
    virtual WindowId activeWindow() = 0;
    virtual WindowId focusedWindow() = 0;
    virtual WindowId topLevelOf(WindowId window) = 0;
    // Brings a top-level window to the front and activates it.
    virtual bool forceToForeground(WindowId window) = 0;
    // Gives a window the keyboard focus.
    virtual bool focus(WindowId window) = 0;
    // Moves the focus on to the next control of the active window.
    virtual bool focusNextControl() = 0;

    // Down then up, with the modifiers held around it.
    virtual bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) = 0;
    // Types one character, also one that no key of the layout produces.
    virtual bool typeCharacter(char32_t character) = 0;
    // Typing is over for now: temporary key mappings are undone.
    virtual void finishTyping() = 0;
    virtual bool capsLockOn() = 0;

    // Escape pressed anywhere calls `pressed` until released; false when
    // another program holds Escape.
    virtual bool grabEscape(std::function<void()> pressed) = 0;
    virtual void releaseEscape() = 0;

    // The focused text control of the active application, where it exposes
    // one: inserts at its caret (false when it cannot), reads the selection of
    // a combo box's text (none for other controls) and sets a selection.
    virtual bool insertText(const QString &text) = 0;
    virtual std::optional<TextSelection> comboSelection() = 0;
    virtual bool setSelection(TextSelection selection) = 0;
};

} // namespace platform
