/*
 * Tests a single outline item. The cases cover which attribute blocks it accepts when constructed,
 * how titles and notes switch between the stored LF form and the CR LF display form, and the range
 * checks in setters and how values pack into the flags word. They also cover icon indexes, overdue
 * and purge rules, date texts, tree links and text encoding. Items are built directly, or under an
 * Outline root when parent links matter.
 */
#include "quillmere/model/outline.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

// Builds an attribute block with the given flags and start date; the other fields are nonzero so a
// case can tell a taken block from the defaults.
ItemAttributes block(quint16 flags, quint16 start)
{
    ItemAttributes a;
    a.flags = flags;
    a.startDate = start;
    a.dueDate = 0x5000;
    a.completion = 60;
    a.repeatInterval = 2;
    return a;
}

} // namespace

TEST(CQMTreeItem, AttributeRuleAtConstruction)
{
    struct Case {
        quint16 start;
        bool taken;
    };
    // A block is taken only when its start date is None or a valid packed date. Otherwise the item
    // keeps default attributes, here priority 1 and not an action, even though flags 0x0083
    // include the action bit 0x0080.
    const Case cases[] = {
        {0, false}, // start date 0: defaults whatever the flags say
        {511, false}, // no year field
        {0x2001, false}, // year field but month 0
        {HandheldDate::None, true}, // no date passes
        {HandheldDate::pack(2020, 1, 2), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        const ItemAttributes a = block(0x0083, c.start);
        const CQMTreeItem item(&a, "t", {});
        if (c.taken) {
            EXPECT_EQ(item.attributes(), a);
        } else {
            EXPECT_EQ(item.attributes(), ItemAttributes());
            EXPECT_EQ(item.priority(), 1);
            EXPECT_FALSE(item.isAction());
            EXPECT_FALSE(item.hasStartDate());
        }
    }
}

TEST(CQMTreeItem, TextsConvertLineBreaksBothWays)
{
    // The constructor takes titles and notes in storage form with bare LFs; title() and note()
    // give the display form, where every LF gets a CR in front.
    CQMTreeItem item(nullptr, "one\ntwo", "a\nb\r\nc");
    EXPECT_EQ(item.title(), QByteArray("one\r\ntwo"));
    EXPECT_EQ(item.titleForStorage(), QByteArray("one\ntwo"));
    // A CR already before an LF is kept, so storage form round-trips.
    EXPECT_EQ(item.note(), QByteArray("a\r\nb\r\r\nc"));
    EXPECT_EQ(item.noteForStorage(), QByteArray("a\nb\r\nc"));
    EXPECT_TRUE(item.flags() & ItemFlag::HasNote);

    item.setTitle("");
    // An empty title is stored as null, and a NUL byte ends the title, so only ab is kept.
    EXPECT_TRUE(item.title().isNull());
    EXPECT_TRUE(item.titleForStorage().isEmpty());
    item.setTitle(QByteArrayView("ab\0cd", 5));
    EXPECT_EQ(item.title(), QByteArray("ab"));
}

TEST(CQMTreeItem, NoteSetterKeepsTheFlagInStep)
{
    CQMTreeItem item;
    // With false the note is kept as given, so no CR is added before the LF.
    item.setNote("x\ny", false);
    EXPECT_EQ(item.note(), QByteArray("x\ny"));
    EXPECT_TRUE(item.flags() & ItemFlag::HasNote);
    item.removeNote();
    EXPECT_FALSE(item.hasNote());
    EXPECT_FALSE(item.flags() & ItemFlag::HasNote);
    // An empty note read from a file means none.
    const CQMTreeItem read(nullptr, "t", "");
    EXPECT_FALSE(read.hasNote());
}

TEST(CQMTreeItem, SettersIgnoreOutOfRangeValues)
{
    CQMTreeItem item;
    ASSERT_TRUE(item.setPriority(3));
    for (int p : {0, 6, -1})
        EXPECT_FALSE(item.setPriority(p));
    EXPECT_EQ(item.priority(), 3);
    // Priority 3 is stored as 2 in the low three bits of the flags; 0, 6 and -1 are rejected and
    // leave it unchanged.
    EXPECT_EQ(item.flags() & 0x7, 2);
    ASSERT_TRUE(item.setRepeatType(CQMTreeItem::RepeatYearly));
    EXPECT_FALSE(item.setRepeatType(6));
    EXPECT_EQ(item.repeatType(), 5);
    // Repeat type 5 sits at 0x0500 beside the priority code 2, and the action flag is bit 0x0080,
    // which setAction sets and clears without touching the rest.
    EXPECT_EQ(item.flags(), 0x0502);
    item.setAction(true);
    EXPECT_EQ(item.flags(), 0x0582);
    item.setAction(false);
    EXPECT_EQ(item.flags(), 0x0502);
    EXPECT_EQ(item.repeatEvery(), 1);
    item.setRepeatInterval(3);
    EXPECT_EQ(item.repeatEvery(), 3);
    EXPECT_FALSE(item.setCompletion(101));
    EXPECT_TRUE(item.setCompletion(100));
    EXPECT_EQ(item.completion(), 100);
}

TEST(CQMTreeItem, ImageIndexForBothTreeKinds)
{
    struct Case {
        bool action;
        int completion;
        bool withChild;
        bool childAction;
        int standard;
        int project;
    };
    // In these cases the standard icon follows action state, 100% completion and having children
    // (7, 8, 9, 21, 22). The project icon also varies with completion: 10 at 0%, 19 at 90% and 20
    // at 100%. An action branch shows 29 with an action child but 15 with only regular children,
    // since it is then not a project branch.
    const Case cases[] = {
        {false, 0, false, false, 7, 7}, {true, 90, false, false, 8, 19}, {true, 100, false, false, 9, 20},
        {true, 0, false, false, 8, 10}, {true, 50, true, false, 22, 15}, // children all regular: no project branch
        {true, 50, true, true, 22, 29}, {false, 0, true, true, 21, 21},
    };
    for (const Case &c : cases) {
        Outline outline;
        CQMTreeItem *item = outline.root()->appendChild(std::make_unique<CQMTreeItem>());
        item->setAction(c.action);
        item->setCompletion(c.completion);
        if (c.withChild)
            item->appendChild(std::make_unique<CQMTreeItem>())->setAction(c.childAction);
        EXPECT_EQ(item->standardImageIndex(), c.standard) << c.completion;
        EXPECT_EQ(item->projectImageIndex(), c.project) << c.completion;
    }
}

TEST(CQMTreeItem, OverdueAndPurgeTests)
{
    const quint16 today = HandheldDate::pack(2026, 12, 13);
    CQMTreeItem item;
    item.setDueDate(HandheldDate::pack(2026, 12, 12));
    // Without a start date, the past due date does not make the item overdue.
    EXPECT_FALSE(item.isOverdue(today)); // no start date
    item.setStartDate(HandheldDate::pack(2026, 12, 1));
    EXPECT_TRUE(item.isOverdue(today));
    item.setDueDate(today);
    EXPECT_FALSE(item.isOverdue(today));

    EXPECT_FALSE(item.passesPurgeTest(today)); // not an action item
    item.setAction(true);
    item.setCompletion(100);
    // Purging needs an action item at 100%, and while it has a start date the due date must lie
    // before the given day.
    EXPECT_FALSE(item.passesPurgeTest(today)); // due today, not before
    EXPECT_TRUE(item.passesPurgeTest(HandheldDate::pack(2026, 12, 14)));
    item.setStartDate(HandheldDate::None);
    // With no start date the due date no longer matters, so a complete action item passes on its
    // due day.
    EXPECT_TRUE(item.passesPurgeTest(today));
    item.setCompletion(90);
    EXPECT_FALSE(item.passesPurgeTest(today));
}

TEST(CQMTreeItem, DueDateTextsNeedBothDates)
{
    const QDate today(2026, 12, 13);
    CQMTreeItem item;
    item.setDueDate(HandheldDate::fromDate(today));
    // Due date texts stay empty until the item also has a start date.
    EXPECT_EQ(item.dueDateShortText(today), QString());
    EXPECT_EQ(item.dueDateLongText(), QString());
    item.setStartDate(HandheldDate::fromDate(today));
    EXPECT_EQ(item.dueDateShortText(today), QStringLiteral("Today"));
    EXPECT_EQ(item.dueDateLongText(), QStringLiteral("Sunday, December 13, 2026"));
    EXPECT_EQ(item.startDateText(), QStringLiteral("Sunday, December 13, 2026"));
}

TEST(CQMTreeItem, TreeLinksLevelAndRow)
{
    Outline outline;
    CQMTreeItem *a = outline.root()->appendChild(std::make_unique<CQMTreeItem>());
    CQMTreeItem *b = outline.root()->appendChild(std::make_unique<CQMTreeItem>());
    CQMTreeItem *c = b->appendChild(std::make_unique<CQMTreeItem>());
    EXPECT_EQ(a->level(), 0);
    EXPECT_EQ(c->level(), 1);
    EXPECT_EQ(b->row(), 1);
    // takeChild detaches the item: the next sibling's row drops to 0, and the returned item has no
    // parent until it is reinserted.
    std::unique_ptr<CQMTreeItem> taken = outline.root()->takeChild(0);
    EXPECT_EQ(b->row(), 0);
    EXPECT_EQ(taken->parent(), nullptr);
    c->insertChild(0, std::move(taken));
    EXPECT_EQ(a->level(), 2);
    // Moving a under c puts it at level 2, and itemCount counts all three items but not the root.
    EXPECT_EQ(outline.itemCount(), 3);
}

TEST(CQMTreeItem, DeepChainIsFreedWithoutRecursion)
{
    auto top = std::make_unique<CQMTreeItem>();
    CQMTreeItem *p = top.get();
    // Builds a chain 200000 levels deep. The case passes only if destroying it returns, which a
    // destructor recursing once per level could not be relied on to do with a normal stack.
    for (int i = 0; i < 200000; ++i)
        p = p->appendChild(std::make_unique<CQMTreeItem>());
    top.reset();
    SUCCEED();
}

TEST(CQMTreeItem, DisplayTextRoundTrips)
{
    CQMTreeItem item;
    const QString title = QStringLiteral("Caf\u00e9 \u20ac5\nsecond");
    item.setTitleText(title);
    // The text is encoded as Windows-1252, so é becomes 0xE9 and € becomes 0x80. The literal is
    // split after 0x80 so the 5 is not read as another hex digit.
    EXPECT_EQ(item.title(),
              QByteArray("Caf\xe9 \x80"
                         "5\r\nsecond"));
    EXPECT_EQ(item.titleText(), title);
    item.setNoteText(QStringLiteral("n\u4e00"));
    // A character with no single-byte form, here U+4E00, is stored as a question mark.
    EXPECT_EQ(item.note(), QByteArray("n?"));
    item.setNoteText(QString());
    EXPECT_FALSE(item.hasNote());
}
