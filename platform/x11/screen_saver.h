#pragma once

namespace platform {

enum class ScreenSaverState { Off, On, Unknown };

// Asks the X server's screen-saver extension whether the screen saver is
// showing; Unknown when there is no display or the extension does not answer.
ScreenSaverState queryScreenSaver();

// Asks the desktop's screen-saver service on the session bus whether it is
// active; Unknown when there is no bus or no answer within a second.
ScreenSaverState queryScreenSaverService();

// The X extension's answer where it has one, otherwise the service's.
ScreenSaverState combineScreenSaverAnswers(ScreenSaverState xExtension, ScreenSaverState desktopService);

// Whether a screen saver is showing, by that rule; the service is asked only
// when the extension cannot tell.
ScreenSaverState screenSaverState();

} // namespace platform
