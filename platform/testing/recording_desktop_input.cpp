/*
 * A fake DesktopInput for tests: each call appends a short line to log and updates the public
 * fields that a test sets up and checks. Escape's handler is kept so the test can fire it through
 * pressEscape.
 */
#include "recording_desktop_input.h"

#include <QKeySequence>

namespace platform::testing {

void RecordingDesktopInput::pressEscape()
{
    log += QStringLiteral("escape");
    if (m_escape)
        m_escape();
}

bool RecordingDesktopInput::forceToForeground(WindowId window)
{
    log += QStringLiteral("foreground %1").arg(window);
    // A refused activation still reports success but leaves active unchanged, and only the first
    // request is refused.
    if (activationRefused) {
        activationRefused = false;
        return true;
    }
    active = window;
    return true;
}

bool RecordingDesktopInput::focus(WindowId window)
{
    log += QStringLiteral("focus %1").arg(window);
    focused = window;
    return true;
}

bool RecordingDesktopInput::focusNextControl()
{
    log += QStringLiteral("next control");
    const qsizetype at = controls.indexOf(focused);
    // Focus moves only when the focused window is in controls and is not the last one: with
    // controls {3, 5} and focus 5, focus stays on 5.
    if (at >= 0 && at + 1 < controls.size())
        focused = controls[at + 1];
    return true;
}

bool RecordingDesktopInput::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const QString name = QKeySequence(QKeyCombination(modifiers, key)).toString();
    log += QStringLiteral("key ") + name;
    if (key == Qt::Key_CapsLock)
        caps = !caps;
    // Tab and Enter move on through a form of controls.
    if ((key == Qt::Key_Tab || key == Qt::Key_Return) && !modifiers)
        focusNextControl();
    return true;
}

bool RecordingDesktopInput::typeCharacter(char32_t character)
{
    QString text = QString::fromUcs4(&character, 1);
    // Enter arrives as \r and is kept as "\n" in typed and as "Enter" in the log. Under Caps Lock
    // a character equal to its upper form is lowered and any other is raised, so a gives A, A
    // gives a, and 1 stays 1.
    if (character == U'\r')
        text = QStringLiteral("\n");
    // Caps Lock left on turns the case of letters, as a keyboard does.
    if (caps)
        text = text == text.toUpper() ? text.toLower() : text.toUpper();
    log += QStringLiteral("type ") + (character == U'\r' ? QStringLiteral("Enter") : text);
    typed += text;
    ++m_typedCount;
    // The count runs from construction and is never reset, so a test can act at, say, the third
    // character.
    if (afterCharacter)
        afterCharacter(m_typedCount);
    return true;
}

bool RecordingDesktopInput::grabEscape(std::function<void()> pressed)
{
    log += QStringLiteral("grab escape");
    // The grab is logged even when it is refused, and a refusal leaves any earlier handler in
    // place.
    if (!escapeAvailable)
        return false;
    m_escape = std::move(pressed);
    return true;
}

void RecordingDesktopInput::releaseEscape()
{
    log += QStringLiteral("release escape");
    m_escape = nullptr;
}

bool RecordingDesktopInput::insertText(const QString &text)
{
    // A refused insert leaves neither a log line nor typed text.
    if (!editableText)
        return false;
    log += QStringLiteral("insert ") + text;
    typed += text;
    return true;
}

bool RecordingDesktopInput::setSelection(TextSelection selection)
{
    // Only logged; the selection is not stored, so comboSelection still returns combo.
    log += QStringLiteral("select %1-%2").arg(selection.start).arg(selection.end);
    return true;
}

QStringList RecordingDesktopInput::logWithout(const QString &prefix) const
{
    QStringList out;
    for (const QString &line : log)
        if (!line.startsWith(prefix))
            out += line;
    return out;
}

} // namespace platform::testing
