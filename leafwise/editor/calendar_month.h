#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace leafwise {

// The month the pop-up calendar shows: days per month from the digit pairs
// "312831303130313130313031" with 29 in February of a leap year (divisible
// by 4 and not by 100, or by 400), weeks from Sunday, years kept within
// 100 to 9999, months wrapping into the neighbouring year.
class CalendarMonth {
public:
    CalendarMonth(int year, int month);

    static bool isLeapYear(int year);
    static int daysIn(int year, int month);

    int year() const { return m_year; }
    int month() const { return m_month; }
    int days() const { return daysIn(m_year, m_month); }
    // Column (0 Sunday) of the first day, and the week rows the month needs.
    int firstColumn() const;
    int weekRows() const;
    // The day in grid cell (row, column); 0 for a blank cell.
    int dayAt(int row, int column) const;
    // "mmmm yyyy".
    QString title() const;

    CalendarMonth addMonths(int months) const;
    CalendarMonth addYears(int years) const;

    // The day a date box's text seeds the calendar with: the text after the
    // first comma and the character after it (without a comma: the text
    // without its first character), read as a date; else today.
    static QDate seedOf(const QString &boxText, const QDate &today = QDate::currentDate());

private:
    int m_year;
    int m_month;
};

} // namespace leafwise
