#pragma once

#include <QChar>
#include <QString>
#include <Qt>

namespace platform {

// Keyboard input made up by the program and delivered by the X server as if
// typed (the XTEST extension), to whichever window has the focus.
namespace SyntheticInput {
bool available();
bool keyDown(Qt::Key key);
bool keyUp(Qt::Key key);
// Down then up, with the modifiers held around it.
bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
// Types one character with the key the current keyboard layout gives it,
// holding Shift when the layout asks for it; false (nothing typed) when no
// key produces the character.
bool typeCharacter(QChar c);
bool capsLockOn();
// Waits until the X server has handled everything sent so far.
void sync();
} // namespace SyntheticInput

} // namespace platform
