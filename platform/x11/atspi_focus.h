#pragma once

// The accessibility bus's view of the keyboard focus, for the facilities that
// read or change the text another program is editing.
typedef struct _AtspiAccessible AtspiAccessible;

namespace platform {

// Connects to the accessibility bus once; false when there is none (no
// session bus), in which case nothing here asks it anything.
bool atspiAvailable();

// The focused object of the active window of another program, with a
// reference the caller drops (g_object_unref); null when no accessible
// program has the focus.
AtspiAccessible *focusedAccessible();

} // namespace platform
