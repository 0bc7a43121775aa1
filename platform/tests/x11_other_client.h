#pragma once

// A second X client for tests: holds a key grab as another program would.
// Kept apart from the test sources because Xlib's macros clash with GoogleTest.
struct OtherXClient;
OtherXClient *grabKeyInOtherClient(unsigned long keysym, unsigned modifierMask);
void closeOtherClient(OtherXClient *client);
unsigned controlMask();
