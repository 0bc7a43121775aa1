/*
 * Turns the settings' hot key into a HotkeyBinding. hotkeyKey maps an index into hotkeyNames to a
 * Qt key, first through a table of named keys and then by the shape of the name: one character,
 * "Num n" or "Fn". hotkeyBinding adds the Ctrl, Alt, Shift and Win flags as modifiers to that key.
 */
#include "clipsheaf/quicklist/hotkey_binding.h"

#include "clipsheaf/model/clip_settings.h"
#include "clipsheaf/model/hotkey_names.h"

namespace clipsheaf {

HotkeyBinding hotkeyKey(int index)
{
    const QStringList &names = hotkeyNames();
    HotkeyBinding b;
    // An index outside the list returns the default binding: Key_unknown, not keypad, no
    // modifiers.
    if (index < 0 || index >= names.size())
        return b;
    const QString name = names[index];
    static const struct {
        const char *name;
        Qt::Key key;
        bool keypad;
    } named[] = {
        {"Backspace", Qt::Key_Backspace, false},
        {"Tab", Qt::Key_Tab, false},
        {"Return", Qt::Key_Return, false},
        {"Pause", Qt::Key_Pause, false},
        {"Caps Lock", Qt::Key_CapsLock, false},
        {"Escape", Qt::Key_Escape, false},
        {"Space", Qt::Key_Space, false},
        {"PgUp", Qt::Key_PageUp, false},
        {"PgDn", Qt::Key_PageDown, false},
        {"Home", Qt::Key_Home, false},
        {"End", Qt::Key_End, false},
        {"Left Arrow", Qt::Key_Left, false},
        {"Up Arrow", Qt::Key_Up, false},
        {"Right Arrow", Qt::Key_Right, false},
        {"Down Arrow", Qt::Key_Down, false},
        {"PrintScreen", Qt::Key_Print, false},
        {"Insert", Qt::Key_Insert, false},
        {"Delete", Qt::Key_Delete, false},
        {"Num *", Qt::Key_Asterisk, true},
        {"Num +", Qt::Key_Plus, true},
        {"Num -", Qt::Key_Minus, true},
        {"Num .", Qt::Key_Period, true},
        {"Num /", Qt::Key_Slash, true},
        {"Numlock", Qt::Key_NumLock, false},
        {"Scrolllock", Qt::Key_ScrollLock, false},
    };
    // The table must come before the shape rules. For example, "Num *" would otherwise reach the
    // "Num " rule, where toInt of "*" gives 0 and so Key_0.
    for (const auto &n : named) {
        if (name == QLatin1String(n.name)) {
            b.key = n.key;
            b.keypad = n.keypad;
            return b;
        }
    }
    // A digit gives Key_0 plus its value, so "7" gives Key_7. Any other single character is
    // counted from 'A', so "C" gives Key_A + 2 = Key_C. This relies on Qt's contiguous codes for
    // uppercase letters.
    if (name.size() == 1) {
        const QChar c = name[0];
        if (c.isDigit())
            b.key = Qt::Key(Qt::Key_0 + c.digitValue());
        else
            b.key = Qt::Key(Qt::Key_A + (c.unicode() - 'A'));
    } else if (name.startsWith(QLatin1String("Num "))) {
        // For example, "Num 3" gives Key_3 with keypad set.
        b.key = Qt::Key(Qt::Key_0 + name.mid(4).toInt());
        b.keypad = true;
    } else if (name.startsWith(QLatin1Char('F'))) {
        // For example, "F5" gives Key_F1 + 5 - 1 = Key_F5.
        b.key = Qt::Key(Qt::Key_F1 + name.mid(1).toInt() - 1);
    }
    // A name that matches no rule keeps Key_unknown.
    return b;
}

HotkeyBinding hotkeyBinding(const ClipSettings &settings)
{
    HotkeyBinding b = hotkeyKey(settings.hkindex);
    // Each flag is ORed in on its own, so any mix of the four can stand with the key.
    if (settings.ctrl)
        b.modifiers |= Qt::ControlModifier;
    if (settings.alt)
        b.modifiers |= Qt::AltModifier;
    if (settings.shift)
        b.modifiers |= Qt::ShiftModifier;
    if (settings.win)
        b.modifiers |= Qt::MetaModifier;
    return b;
}

} // namespace clipsheaf
