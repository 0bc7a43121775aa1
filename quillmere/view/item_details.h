#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace quillmere {

class CQMTreeItem;
class Outline;

// The values of the item details dialog, taken from one item and written
// back to any number of items. Dates are handheld dates.
struct ItemDetails {
    bool action = false;
    int priority = 1;
    int completion = 0;
    quint16 startDate = 0xFFFF;
    quint16 dueDate = 0xFFFF;
    quint16 endRepeatDate = 0xFFFF;
    int repeatType = 0;
    int repeatEvery = 1;
    quint8 repeatDays = 0; // bit 0 = Sunday
    QString note; // LF line breaks

    // The item's values; a missing due date shows the start date.
    static ItemDetails of(const CQMTreeItem &item);
    // Whole days from start to due date; 0 without a start date or when the
    // due date lies before the start.
    int duration() const;
    // Sets the due date to start + days (nothing without a start date).
    void setDuration(int days);
    // The stored repeat day: the day bits for "Weekly", the start date's
    // day of the month for "Monthly by day", else 0.
    quint8 storedRepeatDay() const;
    // Writes every value that differs; returns whether anything changed.
    // A non-empty note replaces the note; an empty one removes it, but an
    // item that had a note keeps an empty one.
    bool applyTo(CQMTreeItem &item) const;
};

// The date choices of the dialog's date lists.
namespace DateChoice {
// The coming Friday: today on a Friday, the next one on a Saturday.
QDate endOfWeek(const QDate &today);
QDate endOfMonth(const QDate &today);
} // namespace DateChoice

} // namespace quillmere
