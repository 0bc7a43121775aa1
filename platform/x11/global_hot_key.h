#pragma once

#include <QObject>

namespace platform {

// A key combination grabbed for the whole X display: pressed in any
// program, it reaches us as activated(). Caps Lock and Num Lock do not
// matter. Activation fails when another client holds the same combination
// (or there is no X display), so the caller can tell the user.
class GlobalHotKey : public QObject {
    Q_OBJECT
public:
    explicit GlobalHotKey(QObject *parent = nullptr);
    ~GlobalHotKey() override;

    // The combination to grab on the next activate(); `keypad` picks the
    // numeric keypad's key where one exists (Num 0 .. Num 9, Num *, ...).
    void setShortcut(Qt::Key key, Qt::KeyboardModifiers modifiers, bool keypad = false);
    Qt::Key key() const { return m_key; }
    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }

    // Grabs the combination; false when the registration did not take effect.
    bool activate();
    void deactivate();
    bool isActive() const { return m_active; }

    // Called by the shared event filter.
    bool matches(unsigned keycode, unsigned state) const;
    void trigger() { emit activated(); }

signals:
    void activated();

private:
    Qt::Key m_key = Qt::Key_unknown;
    Qt::KeyboardModifiers m_modifiers;
    bool m_keypad = false;
    bool m_active = false;
    unsigned m_keycode = 0;
    unsigned m_modMask = 0;
};

// X keysym of a Qt key (0 when it has none); used by hot keys and synthetic input.
unsigned long keysymForKey(Qt::Key key, bool keypad = false);

} // namespace platform
