#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Driving other programs' windows through the X server in whole-program
// tests, as a user would, with xdotool.
namespace platform::testing {

// Runs xdotool; its standard output, trimmed, when it ends with success in
// time; nothing otherwise (it is killed when it overruns).
std::optional<QString> xdotool(const QStringList &arguments, int timeoutMs = 20000);

// The visible window named exactly `name` (taken literally), of process `pid`
// when that is not 0, other than `except`: the topmost one's id, waited for
// up to `timeoutMs`; nothing when none appears.
std::optional<QString> waitForWindow(const QString &name, int timeoutMs = 20000, qint64 pid = 0,
                                     const QString &except = {});
// The same for a name matching a regular expression. Searches are repeated
// rather than left to xdotool's own waiting, which gives up when a window it
// looks at is closed meanwhile by another test on the display.
std::optional<QString> waitForWindowMatching(const QString &pattern, int timeoutMs = 20000, qint64 pid = 0,
                                             const QString &except = {});

// Activates the window and waits until it is the active one; a window just
// mapped may not take the focus at once, so it is asked again meanwhile.
bool activateWindow(const QString &id, int timeoutMs = 20000);

} // namespace platform::testing
