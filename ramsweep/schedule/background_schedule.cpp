/*
 * Schedules the regular free-up and counts how long memory stays critical.
 */
#include "ramsweep/schedule/background_schedule.h"

namespace ramsweep {

QDateTime nextRegularTime(const QDateTime &now, int minutes)
{
    const QTime t = now.time();
    QDateTime truncated = now;
    // QTime(hour, minute) zeroes the seconds and milliseconds, so 10:17:45 plus 30 minutes gives
    // 10:47:00.
    truncated.setTime(QTime(t.hour(), t.minute()));
    return truncated.addSecs(qint64(minutes) * 60);
}

bool CriticalCounter::tick(qint64 availableKb, qint64 criticalKb, int criticalSeconds)
{
    if (criticalKb < availableKb) {
        m_count = 0;
        return false;
    }
    ++m_count;
    // Fires on the tick after criticalSeconds in a row, so a setting of 3 fires on the fourth tick
    // and then restarts the count.
    if (m_count > criticalSeconds) {
        m_count = 0;
        return true;
    }
    return false;
}

} // namespace ramsweep
