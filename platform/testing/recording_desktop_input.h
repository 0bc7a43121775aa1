#pragma once

#include "platform/core/desktop_input.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace platform::testing {

// A desktop that records every input it is given, as short lines ("key
// Ctrl+V", "type é", "focus 7"), and keeps the state a real one would: the
// active and focused windows, Caps Lock, the text typed or inserted into the
// focused control, and Escape's handler so a test can press it.
class RecordingDesktopInput : public DesktopInput {
public:
    QStringList log;
    WindowId active = 0;
    WindowId focused = 0;
    QMap<WindowId, WindowId> topLevels; // window -> its top level (itself when absent)
    QList<WindowId> controls; // the focus order of the active window's controls
    bool caps = false;
    bool activationRefused = false; // the first foreground request does not take
    bool escapeAvailable = true;
    bool editableText = true; // the focused control takes inserted text
    std::optional<TextSelection> combo; // the focused control is a combo box's text
    QString typed; // characters typed (Enter as "\n") or inserted, in order
    // Called after each typed character with how many were typed so far.
    std::function<void(int)> afterCharacter;

    // Escape pressed anywhere.
    void pressEscape();
    bool escapeGrabbed() const { return bool(m_escape); }

    WindowId activeWindow() override { return active; }
    WindowId focusedWindow() override { return focused; }
    WindowId topLevelOf(WindowId window) override { return topLevels.value(window, window); }
    bool forceToForeground(WindowId window) override;
    bool focus(WindowId window) override;
    bool focusNextControl() override;
    bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) override;
    bool typeCharacter(char32_t character) override;
    void finishTyping() override { log += QStringLiteral("finish typing"); }
    bool capsLockOn() override { return caps; }
    bool grabEscape(std::function<void()> pressed) override;
    void releaseEscape() override;
    bool insertText(const QString &text) override;
    std::optional<TextSelection> comboSelection() override { return combo; }
    bool setSelection(TextSelection selection) override;

    // The log without the lines of one kind (say "finish typing").
    QStringList logWithout(const QString &prefix) const;

private:
    std::function<void()> m_escape;
    int m_typedCount = 0;
};

} // namespace platform::testing
