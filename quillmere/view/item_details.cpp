/*
 * Moves an item's values into the plain ItemDetails struct and back: of() reads them, the dialog
 * edits the copy, and applyTo() writes back only what differs and reports whether anything
 * changed. The DateChoice helpers compute the dialog's end-of-week and end-of-month dates from a
 * given day.
 */
#include "quillmere/view/item_details.h"

#include "quillmere/model/handheld_date.h"
#include "quillmere/model/qm_tree_item.h"

#include <algorithm>

namespace quillmere {

ItemDetails ItemDetails::of(const CQMTreeItem &item)
{
    ItemDetails d;
    d.action = item.isAction();
    d.priority = item.priority();
    d.completion = item.completion();
    d.startDate = item.startDate();
    d.dueDate = item.hasDueDate() ? item.dueDate() : item.startDate();
    d.endRepeatDate = item.endRepeatDate();
    d.repeatType = item.repeatType();
    d.repeatEvery = item.repeatEvery();
    // The stored repeat day is read as weekday bits only for weekly repeats; other types start
    // with no days set.
    d.repeatDays = item.repeatType() == CQMTreeItem::RepeatWeekly ? static_cast<quint8>(item.repeatDay()) : 0;
    d.note = item.hasNote() ? item.noteText() : QString();
    return d;
}

int ItemDetails::duration() const
{
    const QDate start = HandheldDate::toDate(startDate);
    const QDate due = HandheldDate::toDate(dueDate);
    if (!start.isValid() || !due.isValid())
        return 0;
    // Start 1 March, due 4 March gives 3; a due date before the start gives 0 rather than a
    // negative count.
    return static_cast<int>(std::max<qint64>(0, start.daysTo(due)));
}

void ItemDetails::setDuration(int days)
{
    const QDate start = HandheldDate::toDate(startDate);
    if (!start.isValid())
        return;
    // Negative days count as 0, so the due date never lands before the start.
    dueDate = HandheldDate::fromDate(start.addDays(std::max(0, days)));
}

quint8 ItemDetails::storedRepeatDay() const
{
    switch (repeatType) {
    case CQMTreeItem::RepeatWeekly:
        return repeatDays;
    case CQMTreeItem::RepeatMonthlyByDay: {
        const QDate start = HandheldDate::toDate(startDate);
        // A start date on the 17th stores 17; no valid start stores 0.
        return start.isValid() ? static_cast<quint8>(start.day()) : 0;
    }
    default:
        return 0;
    }
}

bool ItemDetails::applyTo(CQMTreeItem &item) const
{
    bool changed = false;
    if (item.priority() != priority)
        changed = item.setPriority(priority) || changed;
    if (item.isAction() != action) {
        item.setAction(action);
        changed = true;
    }
    if (item.completion() != completion)
        changed = item.setCompletion(completion) || changed;
    auto setDate = [&changed](quint16 now, quint16 wanted, auto setter) {
        if (now != wanted) {
            setter(wanted);
            changed = true;
        }
    };
    setDate(item.startDate(), startDate, [&item](quint16 v) { item.setStartDate(v); });
    // The dialog keeps start and due date together: both or neither.
    const quint16 due = startDate == HandheldDate::None ? HandheldDate::None : dueDate;
    setDate(item.dueDate(), due, [&item](quint16 v) { item.setDueDate(v); });
    setDate(item.endRepeatDate(), endRepeatDate, [&item](quint16 v) { item.setEndRepeatDate(v); });
    if (item.repeatType() != repeatType)
        changed = item.setRepeatType(repeatType) || changed;
    const quint8 day = storedRepeatDay();
    if (item.repeatDay() != day) {
        item.setRepeatDay(day);
        changed = true;
    }
    // Clamped so the value fits the 8-bit repeat interval: 0 becomes 1 and 300 becomes 255.
    const auto every = static_cast<quint8>(std::clamp(repeatEvery, 1, 255));
    if (item.repeatEvery() != every) {
        item.setRepeatInterval(every);
        changed = true;
    }
    if (!note.isEmpty()) {
        if (!item.hasNote() || item.noteText() != note) {
            item.setNoteText(note);
            changed = true;
        }
    } else if (item.hasNote() && !item.note().isEmpty()) {
        // Had a note: it stays, emptied.
        item.setNote(QByteArray(""), false);
        changed = true;
    }
    return changed;
}

namespace DateChoice {

QDate endOfWeek(const QDate &today)
{
    // Sunday is day 0 here, Qt counts it 7.
    const int weekday = today.dayOfWeek() % 7;
    // Monday 1 to Thursday 4 give 4 down to 1 days ahead, Friday gives 0, Saturday 6 gives 6 and
    // Sunday 0 gives 5.
    return today.addDays(weekday == 6 ? 6 : 5 - weekday);
}

QDate endOfMonth(const QDate &today)
{
    // The day before the first of next month: 10 February 2024 gives 29 February 2024.
    return QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
}

} // namespace DateChoice

} // namespace quillmere
