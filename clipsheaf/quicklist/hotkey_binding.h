#pragma once

#include <Qt>

namespace clipsheaf {

struct ClipSettings;

// The hot key the settings name: a key of the key list (with whether it is
// the numeric keypad's) and the modifiers; Win is the Super key.
struct HotkeyBinding {
    Qt::Key key = Qt::Key_unknown;
    bool keypad = false;
    Qt::KeyboardModifiers modifiers;
};

HotkeyBinding hotkeyBinding(const ClipSettings &settings);
// The key of an entry of the key list; Key_unknown outside it.
HotkeyBinding hotkeyKey(int index);

} // namespace clipsheaf
