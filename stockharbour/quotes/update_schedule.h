#pragma once

#include <QString>

namespace stockharbour {

class TPortfolio;

// A list's download schedule as plain values. `mode` takes the ordinals of
// the portfolio's update mode: 0 manual, 1 minutes, 2 hours, 3 days.
struct ScheduleValues {
    int mode = 1;
    int value = 15;
    int hour = -1; // daily schedules: run after this hour, -1 any
    double lastUpdate = 0; // days since 30 December 1899
    bool updatedSinceStart = false;
};

namespace ScheduleMode {
constexpr int Manual = 0;
constexpr int Minutes = 1;
constexpr int Hours = 2;
constexpr int Days = 3;
} // namespace ScheduleMode

// Whether a list is due for download at `now` (days since 30 December 1899).
// `startUpdate` makes every list not yet updated in this run due.
bool isScheduleDue(const ScheduleValues &schedule, double now, bool startUpdate);

// "Manual update", "Every 5 minutes", "Daily, after 4:00 PM", ...
QString scheduleText(int mode, int value, int hour);

// The same for a portfolio's (or the market-index list's) own schedule.
ScheduleValues scheduleOf(const TPortfolio &list);
QString scheduleText(const TPortfolio &list);

} // namespace stockharbour
