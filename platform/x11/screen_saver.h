#pragma once

namespace platform {

enum class ScreenSaverState { Off, On, Unknown };

// Asks the X server's screen-saver extension whether the screen saver is
// showing; Unknown when there is no display or the extension does not answer.
ScreenSaverState queryScreenSaver();

} // namespace platform
