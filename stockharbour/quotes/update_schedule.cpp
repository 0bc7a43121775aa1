/*
 * Decides whether a list's schedule is due and describes a schedule as text. Times are day serials
 * whose fraction is the time of day, so minutes are divided by 1440 and hours by 24.
 */
#include "stockharbour/quotes/update_schedule.h"

#include "stockharbour/model/portfolio.h"
#include "stockharbour/model/value_format.h"

#include <QTime>

#include <cmath>

namespace stockharbour {

namespace {

// Sums of day fractions are not exact; a list is due when the moment has
// come to within a millisecond, so "every 15 minutes" after 10:00:00 is due
// at the check at 10:15:00 itself.
constexpr double kTolerance = 1.0 / 86400000.0;

bool reached(double when, double now)
{
    return when <= now + kTolerance;
}

double timeOfDay(double serial)
{
    return serial - std::floor(serial);
}

} // namespace

bool isScheduleDue(const ScheduleValues &s, double now, bool startUpdate)
{
    // During a start update, a list not yet updated in this run is due whatever its mode, Manual
    // included.
    if (startUpdate && !s.updatedSinceStart)
        return true;
    switch (s.mode) {
    case ScheduleMode::Minutes:
        return reached(s.lastUpdate + s.value / 1440.0, now);
    case ScheduleMode::Hours:
        return reached(s.lastUpdate + s.value / 24.0, now);
    case ScheduleMode::Days: {
        // Hour 0 sets no time of day, so the list is due once value days have passed since the
        // last update.
        if (s.hour == 0)
            return reached(s.lastUpdate + s.value, now);
        const double h = s.hour / 24.0;
        // Example with hour 16: up to and at 16:00 nothing is due. After 16:00, a last update made
        // before 16:00 on its own day makes the list due at once, and a later one waits value
        // days.
        if (timeOfDay(now) <= h)
            return false;
        if (timeOfDay(s.lastUpdate) < h)
            return true;
        return reached(s.lastUpdate + s.value, now);
    }
    default:
        return false;
    }
}

QString scheduleText(int mode, int value, int hour)
{
    QString text;
    switch (mode) {
    case ScheduleMode::Manual:
        return QStringLiteral("Manual update");
    case ScheduleMode::Minutes:
        return value == 1 ? QStringLiteral("Every minute") : QStringLiteral("Every %1 minutes").arg(value);
    case ScheduleMode::Hours:
        return value == 1 ? QStringLiteral("Every hour") : QStringLiteral("Every %1 hours").arg(value);
    case ScheduleMode::Days:
        text = value == 1 ? QStringLiteral("Daily") : QStringLiteral("Every %1 days").arg(value);
        // Hours outside 0..23, such as -1, add no time of day to the text.
        if (hour >= 0 && hour <= 23)
            text += QStringLiteral(", after ") + ValueFormat::shortTimeText(QTime(hour, 0));
        return text;
    // Any other mode ordinal gives the marker text.
    default:
        return QStringLiteral("ERROR");
    }
}

ScheduleValues scheduleOf(const TPortfolio &list)
{
    return {static_cast<int>(list.UpdMode), list.UpdValue, list.UpdHour, list.LastUpdate, list.UpdatedSinceStart};
}

QString scheduleText(const TPortfolio &list)
{
    return scheduleText(static_cast<int>(list.UpdMode), list.UpdValue, list.UpdHour);
}

} // namespace stockharbour
