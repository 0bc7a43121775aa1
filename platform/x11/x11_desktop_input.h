#pragma once

#include "platform/core/desktop_input.h"

#include <memory>
#include <vector>

namespace platform {

class GlobalHotKey;

// Desktop input on X11: windows through the window manager's active window
// and the X input focus, keys through XTEST with the active keyboard layout,
// characters the layout lacks through a spare keycode mapped to them while
// typing lasts, Escape as a temporary global grab, and the focused text
// control through the accessibility bus where the application exposes one.
class X11DesktopInput : public DesktopInput {
public:
    X11DesktopInput();
    ~X11DesktopInput() override;
    X11DesktopInput(const X11DesktopInput &) = delete;
    X11DesktopInput &operator=(const X11DesktopInput &) = delete;

    WindowId activeWindow() override;
    WindowId focusedWindow() override;
    WindowId topLevelOf(WindowId window) override;
    bool forceToForeground(WindowId window) override;
    bool focus(WindowId window) override;
    bool focusNextControl() override;
    bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) override;
    bool typeCharacter(char32_t character) override;
    void finishTyping() override;
    bool capsLockOn() override;
    bool grabEscape(std::function<void()> pressed) override;
    void releaseEscape() override;
    bool insertText(const QString &text) override;
    std::optional<TextSelection> comboSelection() override;
    bool setSelection(TextSelection selection) override;

    // Keycodes mapped for the characters typed since the last finishTyping().
    int temporaryKeycodes() const { return int(m_spare.size()); }

private:
    struct SpareKey {
        unsigned char keycode;
        unsigned long keysym;
    };
    unsigned char spareKeycodeFor(unsigned long keysym);

    std::vector<SpareKey> m_spare;
    std::unique_ptr<GlobalHotKey> m_escape;
};

} // namespace platform
