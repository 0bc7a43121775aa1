/*
 * Tests for FindReplace on a four-item outline: Alpha with children beta and Gamma, then delta,
 * where Gamma also has a note that contains BETA. They check case-insensitive matching in titles
 * and notes, findNext from given start indexes with a callback that answers the end-of-tree
 * question, and replaceFirst and replaceAll, the last one against an undo snapshot taken before
 * it.
 */
#include "edit_test_outline.h"

#include "quillmere/pdb/undo_snapshots.h"
#include "quillmere/view/find_replace.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::testing;

namespace {

struct Fixture {
    // Pre-order gives Alpha, beta, Gamma, delta, which is the order of each hits vector below.
    Outline outline = shapedOutline("Alpha(beta Gamma) delta");
    std::vector<CQMTreeItem *> items;
    Fixture()
    {
        // Only this note holds BETA, in capitals, so finding Gamma by a lower-case search shows
        // that notes are searched and case is ignored.
        itemTitled(outline, "Gamma")->setNoteText("call about the BETA test\nand more");
        items = outline.preOrder();
    }
};

} // namespace

TEST(FindReplace, MatchesIgnoreCaseInTitlesAndNotes)
{
    Fixture f;
    struct Case {
        const char *what;
        std::vector<bool> hits; // Alpha beta Gamma delta
    };
    // "a t" occurs only across "BETA test" in Gamma's note, because no title holds a space.
    const Case cases[] = {
        {"BETA", {false, true, true, false}}, // title in small letters; note only
        {"alpha", {true, false, false, false}}, {"a t", {false, false, true, false}}, // only the note
        {"zz", {false, false, false, false}},   {"", {false, false, false, false}}, // an empty text finds nothing
    };
    for (const Case &c : cases) {
        for (size_t i = 0; i < f.items.size(); ++i)
            EXPECT_EQ(FindReplace::matches(*f.items[i], c.what), c.hits[i]) << c.what << " item " << i;
    }
}

TEST(FindReplace, FindNextStartsAfterTheCurrentItemAndWraps)
{
    Fixture f;
    int asked = 0;
    auto yes = [&asked] {
        ++asked;
        return true;
    };
    auto no = [&asked] {
        ++asked;
        return false;
    };
    using R = FindReplace::FindResult;
    // From Alpha: beta (title) is next.
    R r = FindReplace::findNext(f.items, 0, "beta", false, yes);
    EXPECT_EQ(r.outcome, R::Found);
    EXPECT_EQ(r.index, 1);
    // From beta: Gamma, by its note.
    r = FindReplace::findNext(f.items, 1, "beta", true, yes);
    EXPECT_EQ(r.index, 2);
    // From Gamma, having found before: the end asks; Cancel stops.
    r = FindReplace::findNext(f.items, 2, "beta", true, no);
    EXPECT_EQ(r.outcome, R::Stopped);
    EXPECT_EQ(asked, 1);
    // OK goes on from the top.
    r = FindReplace::findNext(f.items, 2, "beta", true, yes);
    EXPECT_EQ(r.index, 1);
    EXPECT_EQ(asked, 2);
    // A first search wraps without asking; the start item is looked at last.
    r = FindReplace::findNext(f.items, 0, "alpha", false, no);
    EXPECT_EQ(r.outcome, R::Found);
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(asked, 2);
    r = FindReplace::findNext(f.items, 0, "nowhere", false, yes);
    EXPECT_EQ(r.outcome, R::NotFound);
}

TEST(FindReplace, ReplaceTakesTheTitleFirstThenTheNoteOneAtATime)
{
    Fixture f;
    CQMTreeItem *gamma = itemTitled(f.outline, "Gamma");
    gamma->setTitleText("Gamma gamma");
    EXPECT_TRUE(FindReplace::replaceFirst(*gamma, "GAMMA", "x"));
    EXPECT_EQ(gamma->titleText(), "x gamma");
    // No beta is left in the title, so the note's BETA is replaced; a third call finds nothing and
    // returns false.
    EXPECT_TRUE(FindReplace::replaceFirst(*gamma, "beta", "B"));
    EXPECT_EQ(gamma->titleText(), "x gamma");
    EXPECT_EQ(gamma->noteText(), "call about the B test\nand more");
    EXPECT_FALSE(FindReplace::replaceFirst(*gamma, "beta", "B"));
}

TEST(FindReplace, ReplaceAllByALongerTextHoldingItEndsAndUndoRestoresTheBytes)
{
    Fixture f;
    f.outline.settings().setTreeName("Find");
    itemTitled(f.outline, "delta")->setTitleText("Beta beta bETa");
    const QByteArray before = UndoSnapshots::take(f.outline);
    // The 5 counts beta's title, Gamma's note and three in delta's new title; "betamax" holds
    // "beta", so the count also shows that inserted text is not searched again.
    EXPECT_EQ(FindReplace::replaceAll(f.outline, "beta", "betamax"), 5);
    QStringList titles;
    for (CQMTreeItem *i : f.outline.preOrder())
        titles << i->titleText();
    EXPECT_EQ(titles, QStringList({"Alpha", "betamax", "Gamma", "betamax betamax betamax"}));
    EXPECT_EQ(itemTitled(f.outline, "Gamma")->noteText(), "call about the betamax test\nand more");
    ASSERT_TRUE(UndoSnapshots::restore(before, f.outline));
    EXPECT_EQ(UndoSnapshots::take(f.outline), before);
}
