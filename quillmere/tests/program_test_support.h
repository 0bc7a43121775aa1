#pragma once

// Helpers for tests that start the built program and drive it through the
// X server as a user would.

#include <QString>
#include <QStringList>

namespace quillmere::testing {

// Runs xdotool; its output, or nothing when it does not end in time.
QString xdotool(const QStringList &args, int timeoutMs = 20000);
// Settings under which the program starts straight into its window: no
// splash, and the file association question answered before.
void settingsForAQuietStart();
// The first visible window whose caption names this outline, waited for;
// empty when none appears.
QString windowOfTree(const QString &treeName);

} // namespace quillmere::testing
