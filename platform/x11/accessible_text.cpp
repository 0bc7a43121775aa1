// The accessibility library speaks GLib; its headers come before Qt's, whose
// "signals" keyword would clash with them.
#include <atspi/atspi.h>
#undef signals

#include "accessible_text.h"

#include "atspi_focus.h"
#include "gobject_ref.h"

#include <QByteArray>
#include <QList>

namespace platform::AccessibleText {

namespace {

using gobject::unref;

// Reads the state set once and tests one state; a missing set counts as not having it.
bool hasState(AtspiAccessible *a, AtspiStateType type)
{
    AtspiStateSet *states = atspi_accessible_get_state_set(a);
    const bool has = states && atspi_state_set_contains(states, type);
    unref(states);
    return has;
}

// Accessible keeps the object as void* so its header needs no AT-SPI types; this cast recovers the
// real type.
AtspiAccessible *raw(const Accessible &a)
{
    return static_cast<AtspiAccessible *>(a.object());
}

// Combo text is recognised on the combo box itself or on a child whose direct parent is one;
// ancestors further up are not checked.
bool isComboText(AtspiAccessible *a)
{
    if (atspi_accessible_get_role(a, nullptr) == ATSPI_ROLE_COMBO_BOX)
        return true;
    AtspiAccessible *parent = atspi_accessible_get_parent(a, nullptr);
    const bool combo = parent && atspi_accessible_get_role(parent, nullptr) == ATSPI_ROLE_COMBO_BOX;
    unref(parent);
    return combo;
}

} // namespace

// Adopts the caller's reference without adding one, so the destructor's unref balances it.
Accessible::Accessible(void *object) : m_object(object) { }

// A copy takes its own reference, so each handle releases exactly one.
Accessible::Accessible(const Accessible &other) : m_object(other.m_object ? g_object_ref(other.m_object) : nullptr) { }

Accessible &Accessible::operator=(const Accessible &other)
{
    if (this != &other) {
        void *old = m_object;
        // The new reference is taken before the old one is dropped, so handles sharing one object
        // never free it in between.
        m_object = other.m_object ? g_object_ref(other.m_object) : nullptr;
        if (old)
            g_object_unref(old);
    }
    return *this;
}

Accessible::~Accessible()
{
    if (m_object)
        g_object_unref(m_object);
}

std::optional<int> caretOffset()
{
    // The handle owns focusedAccessible's result and releases it on every return path.
    const Accessible focused(platform::focusedAccessible());
    if (!focused.isValid())
        return std::nullopt;
    AtspiText *text = atspi_accessible_get_text_iface(raw(focused));
    if (!text)
        return std::nullopt;
    GError *error = nullptr;
    const int offset = atspi_text_get_caret_offset(text, &error);
    unref(text);
    // When an error is reported, the offset is not used and no value is returned.
    if (error) {
        g_error_free(error);
        return std::nullopt;
    }
    return offset;
}

bool insertAtCaret(const QString &text)
{
    const Accessible focused(platform::focusedAccessible());
    // Only controls that report the editable state are written to; others give false before any
    // interface is fetched.
    if (!focused.isValid() || !hasState(raw(focused), ATSPI_STATE_EDITABLE))
        return false;
    AtspiEditableText *editable = atspi_accessible_get_editable_text_iface(raw(focused));
    AtspiText *plain = atspi_accessible_get_text_iface(raw(focused));
    bool ok = editable && plain;
    if (ok) {
        // A negative caret offset is caught by the at >= 0 check below and stops the insertion.
        int at = atspi_text_get_caret_offset(plain, nullptr);
        // What is selected is replaced, as typing would.
        if (atspi_text_get_n_selections(plain, nullptr) > 0) {
            AtspiRange *range = atspi_text_get_selection(plain, 0, nullptr);
            // An empty range, where end is not after start, deletes nothing, and the text goes in
            // at the caret.
            if (range && range->end_offset > range->start_offset) {
                atspi_editable_text_delete_text(editable, range->start_offset, range->end_offset, nullptr);
                at = range->start_offset;
            }
            g_free(range);
        }
        const QByteArray utf8 = text.toUtf8();
        GError *error = nullptr;
        // The length passed is in UTF-8 bytes, while the caret moves by code points: inserting "é"
        // passes 2 bytes and advances the caret by 1.
        ok = at >= 0 && atspi_editable_text_insert_text(editable, at, utf8.constData(), int(utf8.size()), &error);
        if (error) {
            g_error_free(error);
            ok = false;
        }
        if (ok)
            atspi_text_set_caret_offset(plain, at + int(text.toUcs4().size()), nullptr);
    }
    // Both interfaces are released on every path, including when one of them was not obtained.
    unref(editable);
    unref(plain);
    return ok;
}

std::optional<DesktopInput::TextSelection> comboSelection()
{
    const Accessible focused(platform::focusedAccessible());
    if (!focused.isValid() || !isComboText(raw(focused)))
        return std::nullopt;
    AtspiText *text = atspi_accessible_get_text_iface(raw(focused));
    if (!text)
        return std::nullopt;
    DesktopInput::TextSelection selection;
    // With no selection, start and end are both the caret; a caret at 4 gives {4, 4}.
    selection.start = selection.end = atspi_text_get_caret_offset(text, nullptr);
    if (atspi_text_get_n_selections(text, nullptr) > 0) {
        if (AtspiRange *range = atspi_text_get_selection(text, 0, nullptr)) {
            selection = {range->start_offset, range->end_offset};
            g_free(range);
        }
    }
    unref(text);
    // A negative start, as from a failed caret read, gives no selection.
    if (selection.start < 0)
        return std::nullopt;
    return selection;
}

bool setSelection(DesktopInput::TextSelection selection)
{
    const Accessible focused(platform::focusedAccessible());
    if (!focused.isValid())
        return false;
    AtspiText *text = atspi_accessible_get_text_iface(raw(focused));
    if (!text)
        return false;
    bool ok = false;
    // Equal ends mean a bare caret. Otherwise the first existing selection is replaced, or a new
    // one is added when there is none.
    if (selection.start == selection.end)
        ok = atspi_text_set_caret_offset(text, selection.start, nullptr);
    else if (atspi_text_get_n_selections(text, nullptr) > 0)
        ok = atspi_text_set_selection(text, 0, selection.start, selection.end, nullptr);
    else
        ok = atspi_text_add_selection(text, selection.start, selection.end, nullptr);
    unref(text);
    return ok;
}

} // namespace platform::AccessibleText
