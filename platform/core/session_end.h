#pragma once

#include <QObject>

#include <functional>

namespace platform {

// The end of a session, as the desktop tells a program: SIGTERM and SIGHUP
// (logging out, a shutdown, `kill`), and SIGINT where a program wants it too.
// The signal itself only writes a byte; the program's handler runs on the
// Qt event loop, where it can save and quit as its Exit command does.
namespace SessionEnd {

enum class Interrupt { Default, AlsoEnds };

// Calls `handler` on `context`'s thread each time one of the signals
// arrives; the handler is dropped with `context`. False when the signals
// could not be routed (they then end the program as they would otherwise).
bool onSignal(QObject *context, std::function<void()> handler, Interrupt interrupt = Interrupt::Default);

// A signal has arrived since onSignal(): a start-up still running must not
// enter the main loop, whose quit request may already have come and gone.
bool received();

} // namespace SessionEnd

} // namespace platform
