/*
 * Checks the packed 16-bit handheld date: years since 1904 in the top seven bits, the month in the
 * next four and the day in the low five, as the hand-built expected values spell out. The cases
 * cover both ends of the year range, wrapping outside it, the None value for no date, ordering,
 * and the long and short display texts.
 */
#include "quillmere/model/handheld_date.h"

#include <gtest/gtest.h>

using namespace quillmere;

TEST(HandheldDate, PacksAndUnpacksAtTheYearLimits)
{
    struct Case {
        QDate date;
        quint16 packed;
    };
    // Worked example: 1904-01-01 packs to (0 << 9) | (1 << 5) | 1 = 0x0021, and 2031-12-31 to (127
    // << 9) | (12 << 5) | 31 = 0xFF9F, the largest year field.
    const Case cases[] = {
        {QDate(1904, 1, 1), 0x0021},
        {QDate(2031, 12, 31), 0xFF9F},
        {QDate(2000, 2, 29), quint16((96 << 9) | (2 << 5) | 29)},
        {QDate(2026, 12, 13), quint16((122 << 9) | (12 << 5) | 13)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString());
        EXPECT_EQ(HandheldDate::fromDate(c.date), c.packed);
        EXPECT_EQ(HandheldDate::toDate(c.packed), c.date);
    }
}

TEST(HandheldDate, YearKeepsSevenBitsWhenEncoding)
{
    // 2032 is one past the last encodable year and wraps to 1904.
    EXPECT_EQ(HandheldDate::fromDate(QDate(2032, 1, 1)), HandheldDate::fromDate(QDate(1904, 1, 1)));
    // 1903 gives a year offset of -1, which keeps its low seven bits as 127 and so reads back as
    // 2031.
    EXPECT_EQ(HandheldDate::year(HandheldDate::fromDate(QDate(1903, 12, 31))), 2031);
}

TEST(HandheldDate, NoDateAndInvalidValues)
{
    EXPECT_EQ(HandheldDate::fromDate(QDate()), HandheldDate::None);
    EXPECT_FALSE(HandheldDate::toDate(HandheldDate::None).isValid());
    // Month 13 fits in the four-bit field but names no real month, so unpacking yields an invalid
    // QDate.
    EXPECT_FALSE(HandheldDate::toDate(HandheldDate::pack(2000, 13, 1)).isValid());
    EXPECT_EQ(HandheldDate::longText(HandheldDate::None), QString());
}

TEST(HandheldDate, ComparesByFieldsWithNoDateLast)
{
    const quint16 last = HandheldDate::fromDate(QDate(2031, 12, 31));
    const quint16 a = HandheldDate::pack(2020, 5, 17);
    struct Case {
        quint16 x, y;
        int expected;
    };
    const Case cases[] = {
        {a, a, 0},
        {HandheldDate::None, last, 1},
        {last, HandheldDate::None, -1},
        {HandheldDate::pack(2021, 1, 1), HandheldDate::pack(2020, 12, 31), 1},
        {HandheldDate::pack(2020, 4, 30), a, -1},
        {HandheldDate::pack(2020, 5, 18), a, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HandheldDate::compare(c.x, c.y), c.expected) << c.x << " vs " << c.y;
}

TEST(HandheldDate, Texts)
{
    // A fixed today keeps the Today and Tomorrow cases independent of the clock; any other date
    // falls back to the system locale's short format.
    const QDate today(2026, 12, 13);
    EXPECT_EQ(HandheldDate::longText(HandheldDate::fromDate(QDate(2024, 3, 5))),
              QStringLiteral("Tuesday, March 05, 2024"));
    EXPECT_EQ(HandheldDate::shortText(HandheldDate::fromDate(today), today), QStringLiteral("Today"));
    EXPECT_EQ(HandheldDate::shortText(HandheldDate::fromDate(today.addDays(1)), today), QStringLiteral("Tomorrow"));
    const QDate other(2026, 12, 20);
    EXPECT_EQ(HandheldDate::shortText(HandheldDate::fromDate(other), today),
              QLocale::system().toString(other, QLocale::ShortFormat));
}
