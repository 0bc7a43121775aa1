/*
 * Checks OutlineClip, which turns selected items into a binary block and a tab-indented text form
 * and turns either back into entries. insert then adds those entries under a parent at a row.
 * Copying writes a subtree once even when its child is also selected. Decoding is all-or-nothing:
 * any damage gives no entries and an error. Text lines nest by tab depth, at most one level deeper
 * than the line above, and overlong lines are cut.
 */
#include "edit_test_outline.h"

#include "quillmere/model/handheld_date.h"
#include "quillmere/view/outline_clip.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::testing;

namespace {

// Builds a byte array from int values, each narrowed to a char, so values such as 0xFF go in as
// single bytes.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

} // namespace

TEST(OutlineClip, TheBlockOfASmallSubtreeByteForByte)
{
    Outline outline = shapedOutline("A(-) C");
    CQMTreeItem *a = itemTitled(outline, "A");
    a->setPriority(2);
    a->setNoteText("n");
    a->setExpanded(true);
    CQMTreeItem *b = a->child(0);
    // The branch and its own selected child: the child is written once.
    const OutlineClip::Copied c = OutlineClip::copy(outline, {b, a});
    // The leading four bytes hold the block's total length: 51 = 4 + (16 + 4) + (16 + 11), in the
    // same low-byte-first layout that the sized helper in the damaged-block test builds.
    QByteArray expected = bytes({51, 0, 0, 0});
    expected += bytes({0x61, 0, 0, 0, 2, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    expected += QByteArray("A\0n\0", 4);
    expected += bytes({0, 0, 0, 0, 2, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1});
    // The child's empty title is written as "- Empty -", followed by an empty note, each ending in
    // its own NUL.
    expected += QByteArray("- Empty -\0\0", 11);
    EXPECT_EQ(c.block.toHex(' '), expected.toHex(' '));
    // The text form uses CRLF line ends and one tab per level below the first copied item, and
    // ends with a NUL. That is 16 bytes in all.
    EXPECT_EQ(c.text, QByteArray("A\r\n\t- Empty -\r\n\0", 16));
    EXPECT_EQ(c.items, 2);
}

TEST(OutlineClip, CopiedItemsPasteBackWithTheirAttributes)
{
    Outline source = shapedOutline("P(Q(R) S) T");
    source.settings().setFlags(source.settings().flags() | 0x0100); // project
    CQMTreeItem *q = itemTitled(source, "Q");
    q->setExpanded(true);
    CQMTreeItem *r = itemTitled(source, "R");
    r->setAction(true);
    r->setCompletion(60);
    r->setStartDate(HandheldDate::pack(2026, 3, 2));
    r->setDueDate(HandheldDate::pack(2026, 3, 9));
    r->setRepeatType(CQMTreeItem::RepeatWeekly);
    r->setRepeatDay(0x22);
    r->setNoteText("line one\nline two");
    itemTitled(source, "S")->setTitle(QByteArray());
    // Q is copied with its child R, and T on its own. The source is marked as a project while the
    // target is not.
    const OutlineClip::Copied c = OutlineClip::copy(source, {q, itemTitled(source, "T")});

    const OutlineClip::Decoded d = OutlineClip::decodeBlock(c.block);
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    Outline target = shapedOutline("X Y");
    CQMTreeItem *x = itemTitled(target, "X");
    // Row x->row() + 1 places the pasted items straight after X, ahead of Y.
    const auto made = OutlineClip::insert(target, x->parent(), x->row() + 1, d.entries);
    EXPECT_EQ(shapeBelowItem(target.root()), "X Q(R) T Y");
    // roots counts only the top-level items made by the paste: Q and T, not R.
    EXPECT_EQ(OutlineClip::roots(made).size(), 2u);
    const CQMTreeItem *pr = itemTitled(target, "R");
    EXPECT_EQ(pr->completion(), 60); // a standard tree keeps it
    EXPECT_EQ(pr->dueDate(), r->dueDate());
    EXPECT_EQ(pr->repeatDay(), 0x22);
    EXPECT_EQ(pr->noteText(), "line one\nline two");
    EXPECT_TRUE(itemTitled(target, "Q")->isExpanded());
    // T had no note in the source and still has none after the round trip.
    EXPECT_FALSE(itemTitled(target, "T")->hasNote());
}

TEST(OutlineClip, AnEntryFailingTheStartDateTestPastesWithDefaults)
{
    Outline source = shapedOutline("A");
    CQMTreeItem *a = itemTitled(source, "A");
    a->setAction(true);
    a->setPriority(4);
    // A start date of 0 on an action makes the entry fall back to defaults when pasted. The title
    // is kept, but the action flag, priority 4 and the start date are not.
    a->setStartDate(0);
    const OutlineClip::Decoded d = OutlineClip::decodeBlock(OutlineClip::copy(source, {a}).block);
    ASSERT_TRUE(d.ok);
    Outline target;
    // Row -1 appends the entries at the end of the parent's children.
    OutlineClip::insert(target, target.root(), -1, d.entries);
    const CQMTreeItem *p = target.root()->child(0);
    EXPECT_EQ(p->titleText(), "A");
    EXPECT_FALSE(p->isAction());
    EXPECT_EQ(p->priority(), 1);
    EXPECT_FALSE(p->hasStartDate());
}

TEST(OutlineClip, DamagedBlocksAreRefusedWhole)
{
    const QByteArray entry = bytes({0, 0, 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    // Prefixes a body with a four-byte length, by default the body's size plus 4. Only the low two
    // bytes are filled, which is enough for these sizes.
    auto sized = [](QByteArray body, int total = -1) {
        const int size = total < 0 ? int(body.size()) + 4 : total;
        return bytes({size & 0xFF, (size >> 8) & 0xFF, 0, 0}) + body;
    };
    struct Case {
        const char *what;
        QByteArray block;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"shorter than the size field", bytes({8, 0, 0})},
        {"size past the end", sized(entry + QByteArray("A\0\0", 3), 200)},
        {"size below its own field", sized(QByteArray(), 2)},
        {"entry cut inside its attributes", sized(entry.left(10))},
        {"title without NUL", sized(entry + "Title")},
        {"note without NUL", sized(entry + QByteArray("T\0note", 6))},
        {"second entry's note without NUL", sized(entry + QByteArray("A\0\0", 3) + entry + QByteArray("B\0n", 3))},
        {"NUL only after the size", sized(entry + QByteArray("A\0", 2), 4 + 16 + 2) + QByteArray("\0", 1)},
    };
    for (const Case &c : cases) {
        const OutlineClip::Decoded d = OutlineClip::decodeBlock(c.block);
        EXPECT_FALSE(d.ok) << c.what;
        EXPECT_TRUE(d.entries.empty()) << c.what;
        EXPECT_FALSE(d.error.isEmpty()) << c.what;
    }
    // The same entry whole is read.
    EXPECT_TRUE(OutlineClip::decodeBlock(sized(entry + QByteArray("A\0\0", 3))).ok);
}

TEST(OutlineClip, TextWithUnevenTabsNestsEachLineOnce)
{
    // Blank lines and a lone tab make no items. "\t\tb" after "a" nests only one level, and the
    // 300-character last line is cut to 255, which is counted in truncatedLines.
    const QString text = QString("a\n\t\tb\n\tc\r\n\t\t\td\r\ne\n\n\t\n\t- Empty -\r\n") + QString(300, 'x');
    const OutlineClip::Decoded d = OutlineClip::decodeText(text);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.truncatedLines, 1);
    Outline target = shapedOutline("S");
    CQMTreeItem *s = itemTitled(target, "S");
    const auto made = OutlineClip::insert(target, s, -1, d.entries);
    EXPECT_EQ(shapeBelowItem(target.root()), "S(a(b c(d)) e(-) " + QString(255, 'x') + ")");
    // Seven items are made: a, b, c, d, e, the empty item below e, and the x line. Of these, a, e
    // and the x line sit at the top.
    EXPECT_EQ(made.size(), 7u);
    EXPECT_EQ(OutlineClip::roots(made).size(), 3u);
    // Pasting below S expands it, so the new children are visible.
    EXPECT_TRUE(s->isExpanded());
}

TEST(OutlineClip, ThreeLevelsOfTabsPasteAsThreeNestedLevels)
{
    const OutlineClip::Decoded d = OutlineClip::decodeText("one\r\n\ttwo\r\n\t\tthree\r\n");
    Outline target = shapedOutline("S");
    OutlineClip::insert(target, itemTitled(target, "S"), -1, d.entries);
    EXPECT_EQ(shapeBelowItem(target.root()), "S(one(two(three)))");
}
