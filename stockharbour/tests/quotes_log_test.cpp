/*
 * Checks UpdateLog, which stamps each line with the time from its clock and keeps at most 1000
 * lines. Lines written before attachWindow are held, and moveHeldLines moves them behind the
 * current lines. fixedLog gives every log a clock fixed at one moment, so the stamps are
 * predictable.
 */
#include "stockharbour/model/value_format.h"
#include "stockharbour/quotes/update_log.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace stockharbour;

namespace {
UpdateLog *fixedLog(QObject *parent)
{
    auto *log = new UpdateLog(parent);
    log->setClock([] { return QDateTime(QDate(2001, 3, 7), QTime(16, 5)); });
    return log;
}
} // namespace

TEST(UpdateLog, LinesAreTimeStamped)
{
    // The short time format is read when a line is written. It is reset right after that line so
    // it does not carry into other tests, and writeEmpty adds a line with no stamp.
    ValueFormat::setShortTimeFormat(QStringLiteral("h:mm AP"));
    QObject owner;
    UpdateLog *log = fixedLog(&owner);
    log->attachWindow();
    log->write("Data retrieved successfully.");
    ValueFormat::setShortTimeFormat(QString());
    log->writeEmpty();
    ASSERT_EQ(log->lines().size(), 2);
    EXPECT_TRUE(log->lines()[0].startsWith("03/07/2001 4:05"));
    EXPECT_TRUE(log->lines()[0].endsWith("PM: Data retrieved successfully."));
    EXPECT_EQ(log->lines()[1], "");
}

TEST(UpdateLog, HeldUntilTheWindowRunsThenMovedInOrder)
{
    QObject owner;
    UpdateLog *log = fixedLog(&owner);
    log->write("Starting update of \"Main Portfolio\".");
    log->write("Data retrieved successfully.");
    EXPECT_TRUE(log->lines().isEmpty());
    EXPECT_EQ(log->heldLines().size(), 2);

    log->attachWindow();
    log->write("later");
    QSignalSpy changed(log, &UpdateLog::linesChanged);
    // Held lines go after the lines already shown, in the order they were written, and the move
    // emits linesChanged once.
    log->moveHeldLines();
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(log->lines().size(), 3);
    EXPECT_TRUE(log->lines()[0].endsWith("later"));
    EXPECT_TRUE(log->lines()[1].endsWith("Starting update of \"Main Portfolio\"."));
    EXPECT_TRUE(log->heldLines().isEmpty());
}

TEST(UpdateLog, KeepsTheLatestThousandLines)
{
    QObject owner;
    UpdateLog *log = fixedLog(&owner);
    for (int i = 0; i < 3; ++i)
        log->write(QString::number(i)); // held: limit applies when moved
    log->attachWindow();
    for (int i = 3; i < 1005; ++i)
        log->write(QString::number(i));
    log->moveHeldLines();
    // 1002 direct lines and 3 held ones make 1005, so the 5 oldest direct lines, 3 to 7, are
    // dropped.
    ASSERT_EQ(log->lines().size(), 1000);
    EXPECT_TRUE(log->lines().first().endsWith(": 8")); // 8..1004, then the held 0..2
    EXPECT_TRUE(log->lines().last().endsWith(": 2"));

    // clear empties the shown lines, so counting starts again from zero.
    log->clear();
    log->write("new");
    EXPECT_EQ(log->lines().size(), 1);
}
