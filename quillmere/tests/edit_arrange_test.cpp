#include "edit_test_outline.h"

#include "quillmere/model/handheld_date.h"
#include "quillmere/view/arrange.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::testing;

namespace {

// Items "name:priority:due-day-of-June-2026:completion"; due day 0 = none.
Outline itemsWith(const QStringList &specs)
{
    Outline outline;
    for (const QString &s : specs) {
        const QStringList f = s.split(':');
        auto item = std::make_unique<CQMTreeItem>();
        item->setTitleText(f[0]);
        item->setPriority(f[1].toInt());
        if (f[2].toInt() > 0) {
            item->setStartDate(HandheldDate::pack(2026, 6, 1));
            item->setDueDate(HandheldDate::pack(2026, 6, f[2].toInt()));
        }
        if (f[3].toInt() > 0) {
            item->setAction(true);
            item->setCompletion(f[3].toInt());
        }
        outline.root()->appendChild(std::move(item));
    }
    return outline;
}

QString order(const Outline &outline)
{
    return shapeBelowItem(outline.root());
}

} // namespace

TEST(Arrange, TwoKeysWithTiesAndCompletedItems)
{
    const QStringList items = {"d:3:10:0", "a:1:0:100", "c:1:5:0", "b:3:5:100", "e:1:5:0"};
    struct Case {
        ArrangeKeys keys;
        const char *expected;
    };
    const Case cases[] = {
        // Due date then priority: no due date last; c and e tie on both.
        {{ArrangeKeys::DueDate, false, ArrangeKeys::Priority, false}, "c e b d a"},
        // Descending due date: no due date first.
        {{ArrangeKeys::DueDate, true, ArrangeKeys::Priority, false}, "a d c e b"},
        // Completion descending, then title.
        {{ArrangeKeys::Completion, true, ArrangeKeys::Title, false}, "a b c d e"},
        // Priority then descending completion: done items first among equals.
        {{ArrangeKeys::Priority, false, ArrangeKeys::Completion, true}, "a c e b d"},
        // "Then by" equal to "Arrange by": one key only, ties keep their order.
        {{ArrangeKeys::Priority, false, ArrangeKeys::Priority, true}, "a c e d b"},
    };
    for (const Case &c : cases) {
        Outline outline = itemsWith(items);
        Arrange::arrange(outline, c.keys);
        EXPECT_EQ(order(outline), c.expected) << int(c.keys.first) << " " << int(c.keys.second);
    }
}

TEST(Arrange, TitlesInByteOrderAtEveryLevelWithoutChangingParents)
{
    Outline outline = shapedOutline("b(z Zed a) Zulu(y x) apple");
    itemTitled(outline, "apple")->setTitle(QByteArray());
    Arrange::arrange(outline, ArrangeKeys {});
    // A missing title is empty and sorts first; capitals before small letters.
    EXPECT_EQ(shapeBelowItem(outline.root()), "- Zulu(x y) b(Zed a z)");
    ArrangeKeys down;
    down.firstDescending = true;
    Arrange::arrange(outline, down);
    EXPECT_EQ(shapeBelowItem(outline.root()), "b(z a Zed) Zulu(y x) -");
}

TEST(Arrange, AnEmptyOutlineOrASingleItemStays)
{
    Outline empty;
    Arrange::arrange(empty, ArrangeKeys {});
    EXPECT_EQ(empty.itemCount(), 0);
    Outline one = shapedOutline("only(child)");
    Arrange::arrange(one, ArrangeKeys {});
    EXPECT_EQ(shapeBelowItem(one.root()), "only(child)");
}
