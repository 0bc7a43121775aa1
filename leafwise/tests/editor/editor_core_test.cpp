/*
 * Checks editor logic that needs no window: month lengths and leap years, the Sunday-first month
 * grid and stepping that stays in range, seeding a month from date box text, the note-properties
 * message, date box parsing and due-date storage, and how the default font is written to and read
 * from the settings.
 */
#include "leafwise/editor/calendar_month.h"
#include "leafwise/editor/default_font.h"
#include "leafwise/editor/note_properties.h"
#include "leafwise/store/date_text.h"
#include "leafwise/store/leafwise_settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace leafwise;

TEST(CalendarMonth, DaysPerMonthAndLeapYears)
{
    // The February rows cover the century rule both ways: a century year divisible by 400 is leap
    // and the others are not. The remaining rows check 30- and 31-day months.
    const struct {
        int year, month, days;
    } cases[] = {
        {1900, 2, 28}, {2000, 2, 29}, {2024, 2, 29},  {2023, 2, 28}, {2100, 2, 28}, {2023, 1, 31},
        {2023, 4, 30}, {2023, 9, 30}, {2023, 12, 31}, {2023, 7, 31}, {2023, 8, 31},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CalendarMonth::daysIn(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(CalendarMonth, GridFromSunday)
{
    const CalendarMonth feb2015(2015, 2); // starts on a Sunday, 28 days
    EXPECT_EQ(feb2015.firstColumn(), 0);
    // There are exactly four rows: day 1 sits in column 0 and 28 days fill rows 0 to 3, so day 28
    // lands at row 3, column 6.
    EXPECT_EQ(feb2015.weekRows(), 4);
    EXPECT_EQ(feb2015.dayAt(0, 0), 1);
    EXPECT_EQ(feb2015.dayAt(3, 6), 28);
    const CalendarMonth may2021(2021, 5); // starts on a Saturday, 31 days: six rows
    EXPECT_EQ(may2021.firstColumn(), 6);
    // First column 6 plus 31 days needs 37 cells, which is more than the 35 of five rows, so there
    // are six. Cells before day 1 report 0, and day 31 is cell 5*7+1 = 36, giving 36 - 6 + 1.
    EXPECT_EQ(may2021.weekRows(), 6);
    EXPECT_EQ(may2021.dayAt(0, 5), 0);
    EXPECT_EQ(may2021.dayAt(0, 6), 1);
    EXPECT_EQ(may2021.dayAt(5, 1), 31);
}

TEST(CalendarMonth, StepsWrapAndStayInRange)
{
    const CalendarMonth dec(2023, 12);
    EXPECT_EQ(dec.addMonths(1).year(), 2024);
    EXPECT_EQ(dec.addMonths(1).month(), 1);
    EXPECT_EQ(CalendarMonth(2024, 1).addMonths(-1).month(), 12);
    // Stepping past the last supported year or before the first keeps the year at that edge
    // instead of wrapping.
    EXPECT_EQ(CalendarMonth(9999, 12).addMonths(1).year(), 9999);
    EXPECT_EQ(CalendarMonth(100, 1).addYears(-1).year(), 100);
    EXPECT_EQ(CalendarMonth(2020, 2).addYears(1).year(), 2021);
}

TEST(CalendarMonth, SeedFromTheDateBox)
{
    const QDate today(2026, 12, 14);
    const QDate date(2025, 3, 7);
    EXPECT_EQ(CalendarMonth::seedOf(longDateText(date), today), date);
    // Text that does not parse as a date and an empty box both fall back to the given today.
    EXPECT_EQ(CalendarMonth::seedOf(QStringLiteral("no date here"), today), today);
    EXPECT_EQ(CalendarMonth::seedOf(QString(), today), today);
}

TEST(NoteProperties, TextOfEachState)
{
    NoteRecord record;
    record.createdOn = dateSerialText(QDateTime(QDate(2024, 1, 2), QTime(10, 0)));
    record.modifiedOn = dateSerialText(QDateTime(QDate(2024, 2, 3), QTime(11, 0)));
    const QLocale c(QLocale::English, QLocale::UnitedStates);
    // As the expectations show, the arguments after the record are the sorted flag, the nested
    // item count, the resource count, the character count, and the locale that supplies the
    // thousands separator.
    QString text = notePropertiesText("Plans", record, false, 0, 1, 1234, c);
    EXPECT_TRUE(text.startsWith("The Node ... Plans ...\n\n  * Was Created On ")) << text.toStdString();
    EXPECT_TRUE(text.contains("  * Has no Due Date.\n\n"));
    EXPECT_TRUE(text.contains("  * Has no Index Value.\n\n"));
    EXPECT_TRUE(text.contains("  * Is 'Not Sorted'\n\n"));
    EXPECT_TRUE(text.contains("  * Has 0 item(s) nested within it.\n\n"));
    EXPECT_TRUE(text.contains("  * Has 1 resource(s) linked to it.\n\n"));
    EXPECT_TRUE(text.contains("  * Has 1,234 total characters within its text field.\n"));
    EXPECT_TRUE(
        text.endsWith("    > This includes hidden formatting characters\n    > and should not exceed 32,000.\n"));
    record.dueDate = "March 7, 2025";
    record.indexValue = "Urgent";
    text = notePropertiesText("Plans", record, true, 12, 0, 0, c);
    EXPECT_TRUE(text.contains("  * Has a Due Date Of March 7, 2025.\n\n"));
    EXPECT_TRUE(text.contains("  * Has an Index Value Of 'Urgent'.\n\n"));
    EXPECT_TRUE(text.contains("  * Is 'Sorted'\n\n"));
    EXPECT_TRUE(text.contains("  * Has 12 item(s) nested within it."));
}

TEST(NoteProperties, DateBoxTexts)
{
    const QDate today(2026, 12, 14);
    EXPECT_EQ(parseDateBox("Today", today), today);
    EXPECT_EQ(parseDateBox(longDateText(QDate(2027, 1, 5)), today), QDate(2027, 1, 5));
    // An unreadable date gives no value. An empty due date stores as empty text, while unreadable
    // text yields no value at all.
    EXPECT_FALSE(parseDateBox("31 Febtember", today));
    EXPECT_EQ(dueDateToStore(QString()), QString());
    EXPECT_FALSE(dueDateToStore("garbage"));
    EXPECT_EQ(dueDateToStore(longDateText(QDate(2027, 1, 5))), longDateText(QDate(2027, 1, 5)));
}

TEST(DefaultFont, StoredAsTheSettingsKeepIt)
{
    QTemporaryDir dir;
    LeafwiseSettings settings {platform::RegistryStore(dir.path())};
    // An empty settings folder loads a default-constructed font.
    EXPECT_EQ(DefaultFont::load(settings), DefaultFont());
    DefaultFont font;
    font.name = "DejaVu Serif";
    font.size = 14;
    font.bold = true;
    font.color = QColor(255, 0, 0);
    font.underline = true;
    font.store(settings);
    // The colour is written as eight digits with red in the lowest byte, so pure red is 00000255.
    // Reading 16711680, which is 255 × 65536 in the third byte, gives blue.
    EXPECT_EQ(settings.value(LeafwiseSettings::kMain, "FontColor"), "00000255");
    EXPECT_EQ(settings.value(LeafwiseSettings::kMain, "FontBold"), "True");
    EXPECT_EQ(settings.value(LeafwiseSettings::kMain, "FontItalic"), "False");
    EXPECT_EQ(settings.value(LeafwiseSettings::kMain, "FontSize"), "14");
    EXPECT_EQ(DefaultFont::load(settings), font);
    EXPECT_EQ(DefaultFont::colorFromText("16711680"), QColor(0, 0, 255));
}
