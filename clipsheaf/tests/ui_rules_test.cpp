/*
 * Unit tests for the rule helpers that work without a window: planning a drag-and-drop in the
 * category tree, the category summary text, word and line counts, the tip rotation, and reading an
 * update server's reply. Each test works on a small fixed list or on literal strings and checks
 * exact values.
 */
#include "clipsheaf/ui/tips.h"
#include "clipsheaf/ui/tree_rules.h"
#include "clipsheaf/ui/update_check.h"

#include <gtest/gtest.h>

using namespace clipsheaf;

namespace {
// The alias is set equal to the text, whereas the shared textItem helper derives it.
TItemRec text(const QString &t)
{
    TItemRec item;
    item.Text = t;
    item.Alias = t;
    return item;
}

// Three categories: A (2 items), B locked and full at 2, C empty.
PasteList sample()
{
    PasteList list;
    list.appendCategory("A");
    // Limit 2 with the lock flag set; the two items added to B below make it full, so it takes no
    // more items.
    list.appendCategory("B", TCategoryRec {2, 1});
    list.appendCategory("C");
    list.appendItem(0, text("a1"));
    list.appendItem(0, text("a2"));
    list.appendItem(1, text("b1"));
    list.appendItem(1, text("b2"));
    return list;
}
} // namespace

TEST(DropRules, FollowTheTreeRules)
{
    const PasteList list = sample();
    // A NodeRef is {category, row}, and a row of -1 names the category itself, as the moveCategory
    // check below relies on.
    struct Case {
        const char *what;
        NodeRef dragged, target;
        bool allowed;
        int toCategory, toRow;
    };
    // For a category move, toRow is where the category lands once it has left its old place.
    // Dragging category 0 onto category 2 gives 1: C moves up to index 1 and the dragged category
    // goes in before it.
    const Case cases[] = {
        {"category onto category goes before it", {2, -1}, {0, -1}, true, 0, 0},
        {"category dragged down lands before the target", {0, -1}, {2, -1}, true, 0, 1},
        {"category onto an item is refused", {2, -1}, {0, 1}, false, 0, 0},
        {"item onto an open category becomes its first", {0, 1}, {2, -1}, true, 2, 0},
        {"item onto a locked, full category is refused", {0, 0}, {1, -1}, false, 0, 0},
        {"item onto an item of a locked, full category is refused", {0, 0}, {1, 1}, false, 0, 0},
        {"item onto an item goes before it", {1, 1}, {0, 1}, true, 0, 1},
        {"items of a full category still change places", {1, 1}, {1, 0}, true, 1, 0},
        {"a node onto itself is no move", {0, 1}, {0, 1}, false, 0, 0},
    };
    for (const Case &c : cases) {
        const auto plan = planDrop(list, c.dragged, c.target);
        ASSERT_EQ(plan.has_value(), c.allowed) << c.what;
        // A refused drop has no plan, so there is nothing more to check for it.
        if (!plan)
            continue;
        EXPECT_EQ(plan->moveCategory, c.dragged.row < 0) << c.what;
        EXPECT_EQ(plan->toRow, c.toRow) << c.what;
        // toCategory is checked only for item moves, because a category move has no target
        // category.
        if (!plan->moveCategory) {
            EXPECT_EQ(plan->toCategory, c.toCategory) << c.what;
        }
    }
}

TEST(CategorySummary, FiveLinesAfterTheHeading)
{
    PasteList list = sample();
    EXPECT_EQ(categorySummary(list.category(1)),
              "CATEGORY PROPERTIES\n\nName:  \"B\"\nCategory limit:   2\nLock if limit reached:  YES\n"
              "Current number of items:  2");
    EXPECT_EQ(categorySummary(list.category(2)),
              "CATEGORY PROPERTIES\n\nName:  \"C\"\nCategory limit:   NO LIMIT\nLock if limit reached:  NO\n"
              "Current number of items:  0");
}

TEST(TextStats, WordsCountRunsOfBlanksPerLine)
{
    EXPECT_EQ(textWordCount("a  b   c"), 3);
    EXPECT_EQ(textWordCount(""), 1) << "an empty line counts one";
    // There are three lines here: two words, an empty line that counts as one, and one word, which
    // gives 4.
    EXPECT_EQ(textWordCount("  one two  \r\n\r\nthree"), 2 + 1 + 1);
    // A CRLF and a bare LF each end a line, so three lines are counted.
    EXPECT_EQ(textLineCount("x\r\ny\nz"), 3);
}

TEST(Tips, ThirtyFiveAndTheNextWrapsAround)
{
    EXPECT_EQ(Tips::count(), 35);
    for (int i = 0; i < Tips::count(); ++i)
        EXPECT_FALSE(Tips::text(i).trimmed().isEmpty()) << i;
    EXPECT_EQ(Tips::next(0), 1);
    EXPECT_EQ(Tips::next(34), 0);
    // An index past the end yields the same text as tip 0.
    EXPECT_EQ(Tips::text(99), Tips::text(0));
}

TEST(UpdateReply, FiveLinesShownSixOfferTheAddress)
{
    // The trailing CRLF is dropped and the lines are joined with bare LF; with only five lines
    // there is no browse address.
    const UpdateReply five = interpretUpdateReply("l1\r\nl2\r\nl3\r\nl4\r\nl5\r\n");
    EXPECT_EQ(five.memo, "l1\nl2\nl3\nl4\nl5");
    EXPECT_TRUE(five.browseUrl.isEmpty());
    // A sixth line leaves the memo and becomes the browse address instead.
    const UpdateReply six = interpretUpdateReply("l1\nl2\nl3\nl4\nl5\nhttp://example.test/get\n");
    EXPECT_EQ(six.memo, "l1\nl2\nl3\nl4\nl5");
    EXPECT_EQ(six.browseUrl, "http://example.test/get");
    // requestUrl appends the fixed path cgi-bin/newver to the server's base address.
    EXPECT_EQ(UpdateCheck::requestUrl(QUrl("http://127.0.0.1:5/")).toString(), "http://127.0.0.1:5/cgi-bin/newver");
}
