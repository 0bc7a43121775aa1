#pragma once

// Helpers for tests that start the built program and drive it through the
// X server as a user would.

#include "platform/testing/xdotool.h"

#include <QString>
#include <QStringList>

namespace quillmere::testing {

using platform::testing::activateWindow;
using platform::testing::xdotool;

// Settings under which the program starts straight into its window: no
// splash, and the file association question answered before.
void settingsForAQuietStart();
// The first visible window whose caption names this outline, waited for;
// empty when none appears.
QString windowOfTree(const QString &treeName);

} // namespace quillmere::testing
