/*
 * Computes the grid the pop-up calendar draws for one month and the steps between months. A step
 * that would leave the years 100 to 9999 returns the month unchanged.
 */
#include "leafwise/editor/calendar_month.h"

#include "leafwise/store/date_text.h"

#include <QLocale>

namespace leafwise {

namespace {
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
} // namespace

// Out-of-range input is clamped, not rejected: year 50 with month 13 gives December of year 100.
CalendarMonth::CalendarMonth(int year, int month) :
    m_year(std::clamp(year, kMinYear, kMaxYear)), m_month(std::clamp(month, 1, 12))
{
}

bool CalendarMonth::isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CalendarMonth::daysIn(int year, int month)
{
    static const char pairs[] = "312831303130313130313031";
    const int days = (pairs[(month - 1) * 2] - '0') * 10 + (pairs[(month - 1) * 2 + 1] - '0');
    return month == 2 && isLeapYear(year) ? 29 : days;
}

int CalendarMonth::firstColumn() const
{
    return QDate(m_year, m_month, 1).dayOfWeek() % 7; // Qt: Monday 1 ... Sunday 7
}

int CalendarMonth::weekRows() const
{
    // Rounds up the cells from the first column through the last day. A month starting in column 6
    // with 31 days needs (6 + 31 + 6) / 7 = 6 rows.
    return (firstColumn() + days() + 6) / 7;
}

int CalendarMonth::dayAt(int row, int column) const
{
    // With the first day in column 3, cell (0, 3) is day 1 and cell (0, 2) gives 0.
    const int day = row * 7 + column - firstColumn() + 1;
    return day >= 1 && day <= days() ? day : 0;
}

QString CalendarMonth::title() const
{
    return QLocale::system().toString(QDate(m_year, m_month, 1), QStringLiteral("MMMM yyyy"));
}

CalendarMonth CalendarMonth::addMonths(int months) const
{
    // Counting months from year 0 lets the year carry: December of year 100 plus one month is
    // index 1212, which is January of year 101.
    const int index = m_year * 12 + (m_month - 1) + months;
    const int year = index / 12;
    if (year < kMinYear || year > kMaxYear)
        return *this;
    return CalendarMonth(year, index % 12 + 1);
}

CalendarMonth CalendarMonth::addYears(int years) const
{
    const int year = m_year + years;
    if (year < kMinYear || year > kMaxYear)
        return *this;
    return CalendarMonth(year, m_month);
}

QDate CalendarMonth::seedOf(const QString &boxText, const QDate &today)
{
    const qsizetype comma = boxText.indexOf(QLatin1Char(','));
    const QString part = comma >= 0 ? boxText.mid(comma + 2) : boxText.mid(1);
    // The whole text first: a long date without weekday has no comma to
    // cut at in many locales.
    if (const std::optional<QDate> whole = parseStoredDate(boxText))
        return *whole;
    if (const std::optional<QDate> date = parseStoredDate(part))
        return *date;
    return today;
}

} // namespace leafwise
