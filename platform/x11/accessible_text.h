#pragma once

#include "platform/core/desktop_input.h"

#include <QString>

#include <optional>

namespace platform {

// The focused text control of another application through the
// accessibility bus (AT-SPI), where the application exposes one: GTK, Qt with
// accessibility on, office suites, browsers. Every call answers "none" or
// false when there is no bus, no such control, or the application is slow to
// answer.
namespace AccessibleText {

// An accessible object held for as long as the handle lives.
class Accessible {
public:
    Accessible() = default;
    explicit Accessible(void *object); // takes over a reference
    Accessible(const Accessible &other);
    Accessible &operator=(const Accessible &other);
    ~Accessible();
    bool isValid() const { return m_object != nullptr; }
    void *object() const { return m_object; } // the AtspiAccessible

private:
    void *m_object = nullptr;
};

// The caret's offset in the focused text control (where it is on the screen:
// CaretLocator).
std::optional<int> caretOffset();

// Replaces the selection (or inserts at the caret) of the focused editable
// text control with the text, the caret left after it; false when the control
// takes no text this way.
bool insertAtCaret(const QString &text);

// The selection of the focused control when it is the text of a combo box
// (start = end = the caret when nothing is selected); none otherwise.
std::optional<DesktopInput::TextSelection> comboSelection();
bool setSelection(DesktopInput::TextSelection selection);

} // namespace AccessibleText

} // namespace platform
