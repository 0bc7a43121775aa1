#pragma once

#include <QDateTime>

namespace ramsweep {

// The next regular free-up: now with the seconds dropped, plus the interval.
QDateTime nextRegularTime(const QDateTime &now, int minutes);

// Counts consecutive seconds at or below the critical amount.
class CriticalCounter {
public:
    // One second passed; true when a critical free-up is due now.
    bool tick(qint64 availableKb, qint64 criticalKb, int criticalSeconds);
    void reset() { m_count = 0; }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace ramsweep
