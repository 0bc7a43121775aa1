#include "global_hot_key.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QList>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

namespace platform {

namespace {

xcb_connection_t *qtConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// Caps Lock (Lock) and Num Lock (Mod2) must not defeat the combination.
constexpr unsigned kIgnoredMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

unsigned modMask(Qt::KeyboardModifiers m)
{
    unsigned mask = 0;
    if (m & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (m & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (m & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (m & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

class HotKeyFilter : public QAbstractNativeEventFilter {
public:
    static HotKeyFilter &instance()
    {
        static HotKeyFilter *filter = [] {
            auto *f = new HotKeyFilter;
            if (qGuiApp)
                qGuiApp->installNativeEventFilter(f);
            return f;
        }();
        return *filter;
    }

    QList<GlobalHotKey *> keys;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
            return false;
        auto *press = reinterpret_cast<xcb_key_press_event_t *>(event);
        for (GlobalHotKey *key : keys) {
            if (key->matches(press->detail, press->state)) {
                key->trigger();
                return true;
            }
        }
        return false;
    }
};

} // namespace

unsigned long keysymForKey(Qt::Key key, bool keypad)
{
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return XK_KP_0 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return XK_KP_Multiply;
        case Qt::Key_Plus:
            return XK_KP_Add;
        case Qt::Key_Minus:
            return XK_KP_Subtract;
        case Qt::Key_Period:
            return XK_KP_Decimal;
        case Qt::Key_Slash:
            return XK_KP_Divide;
        case Qt::Key_Enter:
            return XK_KP_Enter;
        default:
            break;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return XK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return XK_BackSpace;
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Enter:
        return XK_KP_Enter;
    case Qt::Key_Pause:
        return XK_Pause;
    case Qt::Key_CapsLock:
        return XK_Caps_Lock;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_PageUp:
        return XK_Prior;
    case Qt::Key_PageDown:
        return XK_Next;
    case Qt::Key_Home:
        return XK_Home;
    case Qt::Key_End:
        return XK_End;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_Print:
        return XK_Print;
    case Qt::Key_Insert:
        return XK_Insert;
    case Qt::Key_Delete:
        return XK_Delete;
    case Qt::Key_NumLock:
        return XK_Num_Lock;
    case Qt::Key_ScrollLock:
        return XK_Scroll_Lock;
    case Qt::Key_Shift:
        return XK_Shift_L;
    case Qt::Key_Control:
        return XK_Control_L;
    case Qt::Key_Alt:
        return XK_Alt_L;
    case Qt::Key_Meta:
        return XK_Super_L;
    case Qt::Key_Asterisk:
        return XK_asterisk;
    case Qt::Key_Plus:
        return XK_plus;
    case Qt::Key_Minus:
        return XK_minus;
    case Qt::Key_Period:
        return XK_period;
    case Qt::Key_Slash:
        return XK_slash;
    default:
        return 0;
    }
}

GlobalHotKey::GlobalHotKey(QObject *parent) : QObject(parent) { }

GlobalHotKey::~GlobalHotKey()
{
    deactivate();
}

void GlobalHotKey::setShortcut(Qt::Key key, Qt::KeyboardModifiers modifiers, bool keypad)
{
    const bool wasActive = m_active;
    deactivate();
    m_key = key;
    m_modifiers = modifiers;
    m_keypad = keypad;
    if (wasActive)
        activate();
}

bool GlobalHotKey::matches(unsigned keycode, unsigned state) const
{
    const unsigned relevant = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_4;
    return m_active && keycode == m_keycode && (state & relevant) == m_modMask;
}

bool GlobalHotKey::activate()
{
    if (m_active)
        return true;
    xcb_connection_t *c = qtConnection();
    const unsigned long keysym = keysymForKey(m_key, m_keypad);
    if (!c || !keysym)
        return false;
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(c);
    xcb_keycode_t *codes = symbols ? xcb_key_symbols_get_keycode(symbols, xcb_keysym_t(keysym)) : nullptr;
    const unsigned keycode = codes ? codes[0] : 0;
    std::free(codes);
    if (symbols)
        xcb_key_symbols_free(symbols);
    if (!keycode || keycode == XCB_NO_SYMBOL)
        return false;

    const unsigned mask = modMask(m_modifiers);
    const xcb_window_t root = rootWindow(c);
    bool ok = true;
    for (unsigned extra : kIgnoredMasks) {
        xcb_void_cookie_t cookie = xcb_grab_key_checked(c, 1, root, uint16_t(mask | extra), xcb_keycode_t(keycode),
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *error = xcb_request_check(c, cookie)) {
            ok = false; // BadAccess: another client holds it
            std::free(error);
        }
    }
    if (!ok) {
        for (unsigned extra : kIgnoredMasks)
            xcb_ungrab_key(c, xcb_keycode_t(keycode), root, uint16_t(mask | extra));
        xcb_flush(c);
        return false;
    }
    m_keycode = keycode;
    m_modMask = mask;
    m_active = true;
    HotKeyFilter::instance().keys.append(this);
    return true;
}

void GlobalHotKey::deactivate()
{
    if (!m_active)
        return;
    m_active = false;
    HotKeyFilter::instance().keys.removeAll(this);
    if (xcb_connection_t *c = qtConnection()) {
        const xcb_window_t root = rootWindow(c);
        for (unsigned extra : kIgnoredMasks)
            xcb_ungrab_key(c, xcb_keycode_t(m_keycode), root, uint16_t(m_modMask | extra));
        xcb_flush(c);
    }
}

} // namespace platform
