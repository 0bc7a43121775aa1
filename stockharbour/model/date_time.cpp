/*
 * Converts Qt dates and times to and from TDateTime day counts from kEpoch. The time of day is
 * kept as a fraction whose direction follows the whole days, so dates before the epoch round-trip
 * as well.
 */
#include "stockharbour/model/date_time.h"

#include <cmath>

namespace stockharbour {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

TDateTime toDateTime(const QDate &date)
{
    return static_cast<double>(kEpoch.daysTo(date));
}

TDateTime toDateTime(const QDateTime &dateTime)
{
    const double days = toDateTime(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the fraction counts away from zero, as the format does.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime fromDateTime(TDateTime value)
{
    // Splits the value the way toDateTime builds it. -1.25 gives whole -1 and fraction 0.25, which
    // is 29 December 1899 at 06:00.
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    const QDate date = kEpoch.addDays(static_cast<qint64>(whole));
    // Rounds to whole milliseconds, so 0.5 of a day becomes exactly 43 200 000 ms.
    const int ms = static_cast<int>(std::llround(fraction * kMsPerDay));
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

TDateTime today()
{
    // Has no fraction, so it is midnight of the current local date.
    return toDateTime(QDate::currentDate());
}

} // namespace stockharbour
