/*
 * Tests ItemDetails and DateChoice without a window. They cover end-of-week and end-of-month
 * dates, how duration and due date follow each other from the start date, copying an item's
 * details to another item, the repeat day stored for each repeat type, and how empty notes and
 * missing due dates are handled.
 */
#include "quillmere/model/handheld_date.h"
#include "quillmere/model/qm_tree_item.h"
#include "quillmere/view/item_details.h"

#include <gtest/gtest.h>

using namespace quillmere;

TEST(ItemDetails, EndOfWeekAndEndOfMonth)
{
    // 2026-06-12 is a Friday.
    EXPECT_EQ(DateChoice::endOfWeek(QDate(2026, 6, 12)), QDate(2026, 6, 12));
    // The week ends on the coming Friday, so Saturday moves six days on, while a Friday stays as
    // it is.
    EXPECT_EQ(DateChoice::endOfWeek(QDate(2026, 6, 13)), QDate(2026, 6, 19)); // Saturday
    EXPECT_EQ(DateChoice::endOfWeek(QDate(2026, 6, 14)), QDate(2026, 6, 19)); // Sunday
    EXPECT_EQ(DateChoice::endOfWeek(QDate(2026, 6, 8)), QDate(2026, 6, 12)); // Monday
    EXPECT_EQ(DateChoice::endOfMonth(QDate(2026, 12, 3)), QDate(2026, 12, 31));
    // 2028 is a leap year, so February ends on the 29th.
    EXPECT_EQ(DateChoice::endOfMonth(QDate(2028, 2, 10)), QDate(2028, 2, 29));
}

TEST(ItemDetails, DueDateFollowsDurationAndDurationFollowsDueDate)
{
    ItemDetails d;
    d.startDate = HandheldDate::pack(2026, 6, 1);
    // June 1 plus a duration of 3 gives a due date of June 4.
    d.setDuration(3);
    EXPECT_EQ(d.dueDate, HandheldDate::pack(2026, 6, 4));
    EXPECT_EQ(d.duration(), 3);
    d.dueDate = HandheldDate::pack(2026, 5, 30); // before the start
    // A due date before the start gives duration 0, not a negative number.
    EXPECT_EQ(d.duration(), 0);
    ItemDetails none;
    // With no start date, setting a duration leaves the due date unset.
    none.setDuration(5);
    EXPECT_EQ(none.dueDate, HandheldDate::None);
}

TEST(ItemDetails, ValuesOfOneItemAreCopiedToAnother)
{
    CQMTreeItem first;
    first.setAction(true);
    first.setPriority(4);
    first.setCompletion(100);
    first.setStartDate(HandheldDate::pack(2026, 6, 10)); // a Wednesday
    first.setDueDate(HandheldDate::pack(2026, 6, 12));
    first.setRepeatType(CQMTreeItem::RepeatWeekly);
    first.setRepeatDay(0x0A);
    first.setRepeatInterval(2);
    first.setNoteText("a note");
    CQMTreeItem second;
    const ItemDetails d = ItemDetails::of(first);
    EXPECT_TRUE(d.applyTo(second));
    EXPECT_EQ(second.attributes().flags & 0x07C7, first.attributes().flags & 0x07C7);
    EXPECT_EQ(second.completion(), 100);
    EXPECT_EQ(second.dueDate(), first.dueDate());
    EXPECT_EQ(second.repeatDay(), 0x0A);
    EXPECT_EQ(second.repeatInterval(), 2);
    EXPECT_EQ(second.noteText(), "a note");
    // applyTo reports whether anything changed, so a second identical apply returns false.
    EXPECT_FALSE(d.applyTo(second)); // nothing differs now
}

TEST(ItemDetails, RepeatDayByRepeatType)
{
    ItemDetails d;
    d.startDate = HandheldDate::pack(2026, 6, 17);
    d.repeatDays = 0x41;
    const std::pair<int, int> cases[] = {{CQMTreeItem::RepeatNone, 0},          {CQMTreeItem::RepeatDaily, 0},
                                         {CQMTreeItem::RepeatWeekly, 0x41},     {CQMTreeItem::RepeatMonthlyByDay, 17},
                                         {CQMTreeItem::RepeatMonthlyByDate, 0}, {CQMTreeItem::RepeatYearly, 0}};
    for (const auto &[type, day] : cases) {
        d.repeatType = type;
        // Only weekly keeps the mask 0x41, and monthly by day stores the start date's day, 17 for
        // June 17; every other type stores 0.
        EXPECT_EQ(d.storedRepeatDay(), day) << type;
    }
}

TEST(ItemDetails, AnEmptyNoteRemovesNoNoteButEmptiesAnExistingOne)
{
    CQMTreeItem withNote;
    withNote.setNoteText("old");
    CQMTreeItem without;
    ItemDetails d = ItemDetails::of(without);
    d.note.clear();
    // The item that had a note keeps an empty one, while the item without a note gets none.
    d.applyTo(withNote);
    d.applyTo(without);
    EXPECT_TRUE(withNote.hasNote());
    EXPECT_TRUE(withNote.note().isEmpty());
    EXPECT_FALSE(without.hasNote());
    // A start date without due date shows the start date as due date.
    CQMTreeItem started;
    started.setStartDate(HandheldDate::pack(2026, 1, 5));
    EXPECT_EQ(ItemDetails::of(started).dueDate, HandheldDate::pack(2026, 1, 5));
}
