#include "x11_desktop_input.h"

#include "accessible_text.h"
#include "global_hot_key.h"
#include "synthetic_input.h"
#include "window_focus.h"
#include "x_display.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>

namespace platform {

namespace {

// Errors of requests about other clients' windows (gone, not viewable) are
// expected; they must not end the program as Xlib's default handler would.
class ErrorTrap {
public:
    explicit ErrorTrap(Display *d) : m_display(d), m_previous(XSetErrorHandler(&ignore)) { }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;
    ~ErrorTrap()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }

private:
    static int ignore(Display *, XErrorEvent *) { return 0; }
    Display *m_display;
    XErrorHandler m_previous;
};

unsigned long keysymForCharacter(char32_t c)
{
    switch (c) {
    case U'\r':
        return XK_Return;
    case U'\t':
        return XK_Tab;
    case U'\b':
        return XK_BackSpace;
    default:
        break;
    }
    if (c < 0x20 || c == 0x7F)
        return 0;
    if (c <= 0x7E || (c >= 0xA0 && c <= 0xFF))
        return c;
    return 0x01000000UL | c;
}

// The key of the active group that types the keysym, at level 0 or with Shift
// (level 1); 0 when the layout has none. Keys that need AltGr or another
// level are not used: only Shift is pressed.
KeyCode layoutKey(Display *d, unsigned long keysym, bool &shift)
{
    XkbStateRec state;
    const int group = XkbGetState(d, XkbUseCoreKbd, &state) == Success ? state.group : 0;
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(d, &minCode, &maxCode);
    const KeyCode first = XKeysymToKeycode(d, keysym);
    auto levelOf = [&](KeyCode code) {
        for (int level = 0; level < 2; ++level)
            if (XkbKeycodeToKeysym(d, code, static_cast<unsigned>(group), static_cast<unsigned>(level)) == keysym)
                return level;
        return -1;
    };
    if (first) {
        if (const int level = levelOf(first); level >= 0) {
            shift = level == 1;
            return first;
        }
    }
    for (int code = minCode; code <= maxCode; ++code) {
        if (const int level = levelOf(static_cast<KeyCode>(code)); level >= 0) {
            shift = level == 1;
            return static_cast<KeyCode>(code);
        }
    }
    return 0;
}

void fakeKey(Display *d, KeyCode code, bool down)
{
    XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
}

} // namespace

X11DesktopInput::X11DesktopInput() = default;

X11DesktopInput::~X11DesktopInput()
{
    releaseEscape();
    finishTyping();
}

DesktopInput::WindowId X11DesktopInput::activeWindow()
{
    return WindowFocus::activeWindow();
}

DesktopInput::WindowId X11DesktopInput::focusedWindow()
{
    return WindowFocus::focusedWindow();
}

DesktopInput::WindowId X11DesktopInput::topLevelOf(WindowId window)
{
    Display *d = sharedDisplay();
    if (!d)
        return 0;
    const ErrorTrap trap(d);
    return WindowFocus::topLevelOf(window);
}

bool X11DesktopInput::forceToForeground(WindowId window)
{
    Display *d = sharedDisplay();
    if (!d || !window)
        return false;
    if (WindowFocus::activeWindow() == window)
        return true;
    const ErrorTrap trap(d);
    return WindowFocus::activate(window);
}

bool X11DesktopInput::focus(WindowId window)
{
    Display *d = sharedDisplay();
    if (!d || !window)
        return false;
    // Moving the X focus onto a window that holds it already would make some
    // toolkits reset their own focus inside it.
    if (WindowFocus::focusedWindow() == window)
        return true;
    const ErrorTrap trap(d);
    return WindowFocus::setFocus(window);
}

bool X11DesktopInput::focusNextControl()
{
    // Controls of today's toolkits are no X windows of their own: the
    // application's focus chain moves on with Tab.
    return pressKey(Qt::Key_Tab);
}

bool X11DesktopInput::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const bool ok = SyntheticInput::pressKey(key, modifiers);
    SyntheticInput::sync();
    return ok;
}

unsigned char X11DesktopInput::spareKeycodeFor(unsigned long keysym)
{
    for (const SpareKey &spare : m_spare)
        if (spare.keysym == keysym)
            return spare.keycode;
    Display *d = sharedDisplay();
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(d, &minCode, &maxCode);
    // A keycode with no symbols at all is one no key of the layout uses.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int perCode = 0;
        KeySym *map = XGetKeyboardMapping(d, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
        if (!map)
            return 0;
        int found = 0;
        for (int code = maxCode; code >= minCode && !found; --code) {
            bool empty = true;
            for (int i = 0; i < perCode && empty; ++i)
                empty = map[(code - minCode) * perCode + i] == NoSymbol;
            bool ours = false;
            for (const SpareKey &spare : m_spare)
                ours = ours || spare.keycode == code;
            if (empty && !ours)
                found = code;
        }
        XFree(map);
        if (found) {
            KeySym both[2] = {keysym, keysym};
            XChangeKeyboardMapping(d, found, 2, both, 1);
            XSync(d, False);
            m_spare.push_back({static_cast<unsigned char>(found), keysym});
            return static_cast<unsigned char>(found);
        }
        // Every spare keycode is taken: give them back and start over.
        finishTyping();
    }
    return 0;
}

bool X11DesktopInput::typeCharacter(char32_t character)
{
    Display *d = sharedDisplay();
    const unsigned long keysym = keysymForCharacter(character);
    if (!d || !keysym)
        return false;
    bool shift = false;
    KeyCode code = layoutKey(d, keysym, shift);
    if (!code) {
        code = spareKeycodeFor(keysym);
        shift = false;
    }
    if (!code)
        return false;
    const KeyCode shiftCode = XKeysymToKeycode(d, XK_Shift_L);
    if (shift)
        fakeKey(d, shiftCode, true);
    fakeKey(d, code, true);
    fakeKey(d, code, false);
    if (shift)
        fakeKey(d, shiftCode, false);
    XSync(d, False);
    return true;
}

void X11DesktopInput::finishTyping()
{
    Display *d = sharedDisplay();
    if (!d || m_spare.empty())
        return;
    // The receiving programs read the mapping when their key events arrive;
    // give them a moment before it changes under them.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (const SpareKey &spare : m_spare) {
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(d, spare.keycode, 2, none, 1);
    }
    XSync(d, False);
    m_spare.clear();
}

bool X11DesktopInput::capsLockOn()
{
    return SyntheticInput::capsLockOn();
}

bool X11DesktopInput::grabEscape(std::function<void()> pressed)
{
    releaseEscape();
    m_escape = std::make_unique<GlobalHotKey>();
    m_escape->setShortcut(Qt::Key_Escape, {});
    QObject::connect(m_escape.get(), &GlobalHotKey::activated, m_escape.get(), std::move(pressed));
    if (!m_escape->activate()) {
        m_escape.reset();
        return false;
    }
    return true;
}

void X11DesktopInput::releaseEscape()
{
    if (m_escape)
        m_escape->deactivate();
    m_escape.reset();
}

bool X11DesktopInput::insertText(const QString &text)
{
    return AccessibleText::insertAtCaret(text);
}

std::optional<DesktopInput::TextSelection> X11DesktopInput::comboSelection()
{
    return AccessibleText::comboSelection();
}

bool X11DesktopInput::setSelection(TextSelection selection)
{
    return AccessibleText::setSelection(selection);
}

} // namespace platform
