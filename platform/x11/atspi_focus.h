#pragma once

// The accessibility bus's view of the keyboard focus, for the facilities that
// read or change the text another program is editing.
typedef struct _AtspiAccessible AtspiAccessible;

namespace platform {

// Connects to the accessibility bus once; false when there is none (no
// session bus), in which case nothing here asks it anything.
bool atspiAvailable();

// The focused object of another program: of the program owning the top-level
// window (the active window when 0) where the window names its process, else
// of any other program's active window. The caller drops the reference
// (g_object_unref); null when no accessible program has the focus.
AtspiAccessible *focusedAccessible(unsigned long topLevel = 0);

} // namespace platform
