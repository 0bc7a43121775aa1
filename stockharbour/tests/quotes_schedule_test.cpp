/*
 * Checks when a quote list's update schedule is due and how a schedule is put into words. The
 * isScheduleDue cases are a table of schedules and clock readings built with at(). at() turns a
 * day in March 2001 and a time into a day serial, so each case differs from its neighbour only by
 * the value it tests. The text tests change the process-wide default QLocale and put the C locale
 * back at the end, so later tests in the same run are not formatted in the last locale used.
 */
#include "stockharbour/model/portfolio.h"
#include "stockharbour/model/value_format.h"
#include "stockharbour/quotes/quote_line.h"
#include "stockharbour/quotes/update_schedule.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace stockharbour;

namespace {
double at(int day, int hour, int minute, int second = 0)
{
    return toDaySerial(2001, 3, day, hour, minute, second);
}
} // namespace

TEST(ScheduleDue, RulesForEveryMode)
{
    using namespace ScheduleMode;
    struct Case {
        const char *what;
        ScheduleValues schedule;
        double now;
        bool due;
    };
    // Intervals count from the last update and are due at exactly the interval: 15 minutes after
    // 10:00:00 is due at 10:15:00 but not at 10:14:59. A daily hour adds a second rule, strictly
    // after that hour today. With hour 16 and a last update at 10:00 yesterday, 15:59 and 16:00
    // are 29:59 and 30 hours later, both past a day, yet only 16:01 is due. Manual and the unknown
    // mode number 7 are never due here.
    const Case cases[] = {
        {"15 min, at 10:15:00", {Minutes, 15, -1, at(5, 10, 0), true}, at(5, 10, 15), true},
        {"15 min, at 10:14:59", {Minutes, 15, -1, at(5, 10, 0), true}, at(5, 10, 14, 59), false},
        {"2 h, before", {Hours, 2, -1, at(5, 10, 0), true}, at(5, 11, 59), false},
        {"2 h, at", {Hours, 2, -1, at(5, 10, 0), true}, at(5, 12, 0), true},
        {"daily any hour, before", {Days, 1, -1, at(5, 10, 0), true}, at(6, 9, 59), false},
        {"daily any hour, at", {Days, 1, -1, at(5, 10, 0), true}, at(6, 10, 0), true},
        {"daily hour 0", {Days, 2, 0, at(5, 10, 0), true}, at(7, 10, 0), true},
        {"daily hour 0, early", {Days, 2, 0, at(5, 10, 0), true}, at(7, 9, 0), false},
        {"after 16, last 17:30 yesterday, 16:30", {Days, 1, 16, at(5, 17, 30), true}, at(6, 16, 30), false},
        {"after 16, last 17:30 yesterday, 17:30", {Days, 1, 16, at(5, 17, 30), true}, at(6, 17, 30), true},
        {"after 16, last 10:00 yesterday, 15:59", {Days, 1, 16, at(5, 10, 0), true}, at(6, 15, 59), false},
        {"after 16, last 10:00 yesterday, 16:00", {Days, 1, 16, at(5, 10, 0), true}, at(6, 16, 0), false},
        {"after 16, last 10:00 yesterday, 16:01", {Days, 1, 16, at(5, 10, 0), true}, at(6, 16, 1), true},
        {"after 16, done today 16:30", {Days, 1, 16, at(6, 16, 30), true}, at(6, 18, 0), false},
        {"manual", {Manual, 1, -1, 0, true}, at(6, 18, 0), false},
        {"unknown mode", {7, 1, -1, 0, true}, at(6, 18, 0), false},
    };
    // The third argument is false throughout, so start-up updates play no part in these cases.
    for (const Case &c : cases)
        EXPECT_EQ(isScheduleDue(c.schedule, c.now, false), c.due) << c.what;
}

TEST(ScheduleDue, StartUpdateFetchesEveryListOnce)
{
    // A manual list is otherwise never due; a start-up check still fetches it while its
    // updatedSinceStart flag is unset, and not again once the flag is set.
    ScheduleValues manual {ScheduleMode::Manual, 1, -1, at(5, 10, 0), false};
    EXPECT_TRUE(isScheduleDue(manual, at(5, 10, 1), true));
    EXPECT_FALSE(isScheduleDue(manual, at(5, 10, 1), false));
    manual.updatedSinceStart = true;
    EXPECT_FALSE(isScheduleDue(manual, at(5, 10, 1), true));
}

TEST(ScheduleText, EveryModeAndValue)
{
    // The default locale is process-wide; it is set so the 12-hour times below are predictable,
    // and the reset at the end still runs when an EXPECT fails, since EXPECTs do not abort.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    using namespace ScheduleMode;
    // The value 5 plays no part in the text of a manual schedule.
    EXPECT_EQ(scheduleText(Manual, 5, -1), "Manual update");
    EXPECT_EQ(scheduleText(Minutes, 1, -1), "Every minute");
    EXPECT_EQ(scheduleText(Minutes, 15, -1), "Every 15 minutes");
    EXPECT_EQ(scheduleText(Hours, 1, -1), "Every hour");
    EXPECT_EQ(scheduleText(Hours, 3, -1), "Every 3 hours");
    EXPECT_EQ(scheduleText(Days, 1, -1), "Daily");
    EXPECT_EQ(scheduleText(Days, 2, -1), "Every 2 days");
    EXPECT_EQ(scheduleText(Days, 1, 16), "Daily, after 4:00 PM");
    EXPECT_EQ(scheduleText(Days, 1, 0), "Daily, after 12:00 AM");
    // An unknown mode number gives "ERROR" rather than a schedule.
    EXPECT_EQ(scheduleText(9, 1, -1), "ERROR");

    TPortfolio list; // a new portfolio: every 15 minutes
    EXPECT_EQ(scheduleText(list), "Every 15 minutes");
    list.UpdMode = updDays;
    list.UpdValue = 1;
    list.UpdHour = 16;
    EXPECT_EQ(scheduleText(list), "Daily, after 4:00 PM");
    QLocale::setDefault(QLocale::c());
}

// The short time format never carries seconds: not in the C locales, whose
// own short format is "HH:mm:ss", nor in any other.
TEST(ScheduleText, ShortTimesNeverShowSeconds)
{
    const struct {
        const char *locale;
        const char *after; // "Daily, after ..." for 16:00
        const char *time; // 16:05:07
    } cases[] = {
        {"C", "16:00", "16:05"},     {"C.UTF-8", "16:00", "16:05"}, {"en_US", "4:00 PM", "4:05 PM"},
        {"de_DE", "16:00", "16:05"}, {"en_GB", "16:00", "16:05"},   {"fi_FI", "16.00", "16.05"},
    };
    // Some locales join the time and "PM" with a narrow no-break space.
    const auto plain = [](QString text) { return text.replace(QChar(0x202F), QLatin1Char(' ')); };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        // 16:05:07 carries seconds on purpose, so a ":07" in any result would show the short
        // format letting seconds through.
        EXPECT_EQ(plain(ValueFormat::shortTimeText(QTime(16, 5, 7))), QString::fromLatin1(c.time));
        EXPECT_EQ(plain(scheduleText(ScheduleMode::Days, 1, 16)),
                  QStringLiteral("Daily, after ") + QString::fromLatin1(c.after));
        // Only the tail is compared, because the date part of the text differs from locale to
        // locale.
        EXPECT_TRUE(plain(ValueFormat::shortDateTimeText(QDateTime(QDate(2024, 3, 5), QTime(16, 5, 7))))
                        .endsWith(QString::fromLatin1(c.time)));
    }
    QLocale::setDefault(QLocale::c());
}
