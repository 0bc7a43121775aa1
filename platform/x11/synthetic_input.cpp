#include "synthetic_input.h"

#include "global_hot_key.h"
#include "x_display.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace platform::SyntheticInput {

namespace {

bool sendKeysym(unsigned long keysym, bool down)
{
    Display *d = sharedDisplay();
    if (!d || !keysym)
        return false;
    const KeyCode code = XKeysymToKeycode(d, keysym);
    if (!code)
        return false;
    XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
    XFlush(d);
    return true;
}

bool sendKey(Qt::Key key, bool down)
{
    return sendKeysym(keysymForKey(key), down);
}

unsigned long keysymForChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u == '\r' || u == '\n')
        return XK_Return;
    if (u == '\t')
        return XK_Tab;
    if (u == '\b')
        return XK_BackSpace;
    if ((u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF))
        return u;
    return 0x01000000 | u;
}

} // namespace

bool available()
{
    Display *d = sharedDisplay();
    int event = 0, error = 0, major = 0, minor = 0;
    return d && XTestQueryExtension(d, &event, &error, &major, &minor);
}

bool keyDown(Qt::Key key)
{
    return sendKey(key, true);
}

bool keyUp(Qt::Key key)
{
    return sendKey(key, false);
}

bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!keysymForKey(key) || !available())
        return false;
    const std::pair<Qt::KeyboardModifier, Qt::Key> mods[] = {{Qt::ControlModifier, Qt::Key_Control},
                                                             {Qt::AltModifier, Qt::Key_Alt},
                                                             {Qt::ShiftModifier, Qt::Key_Shift},
                                                             {Qt::MetaModifier, Qt::Key_Meta}};
    for (const auto &[mod, modKey] : mods)
        if (modifiers & mod)
            keyDown(modKey);
    const bool ok = keyDown(key) && keyUp(key);
    for (const auto &[mod, modKey] : mods)
        if (modifiers & mod)
            keyUp(modKey);
    return ok;
}

bool typeCharacter(QChar c)
{
    Display *d = sharedDisplay();
    if (!d)
        return false;
    const unsigned long keysym = keysymForChar(c);
    const KeyCode code = XKeysymToKeycode(d, keysym);
    if (!code)
        return false;
    // Level 0 types the keysym as it is; level 1 needs Shift.
    const bool needsShift = XkbKeycodeToKeysym(d, code, 0, 0) != keysym && XkbKeycodeToKeysym(d, code, 0, 1) == keysym;
    if (needsShift)
        sendKeysym(XK_Shift_L, true);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    if (needsShift)
        sendKeysym(XK_Shift_L, false);
    XFlush(d);
    return true;
}

bool capsLockOn()
{
    Display *d = sharedDisplay();
    if (!d)
        return false;
    XkbStateRec state;
    if (XkbGetState(d, XkbUseCoreKbd, &state) != Success)
        return false;
    return state.locked_mods & LockMask;
}

void sync()
{
    if (Display *d = sharedDisplay())
        XSync(d, False);
}

} // namespace platform::SyntheticInput
