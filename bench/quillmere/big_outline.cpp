/*
 * Builds a benchmark outline marked as a project. Each top item is followed by up to 12 middle
 * items, and each middle item by up to 4 action leaves. Building stops once BigOutlineItems items
 * are appended, so the last group may be cut short. A second, pre-order pass numbers the titles
 * from 1 and can add notes. rollUpAll runs last, after all completions and dates are set.
 */
#include "big_outline.h"

#include "quillmere/model/handheld_date.h"

#include <memory>

namespace quillmere::bench {

Outline bigOutline(const BigOutlineOptions &options)
{
    Outline o;
    o.settings().setTreeName("Benchmark");
    o.settings().setProject(true);
    int made = 0;
    // A full top group is 1 + 12 × (1 + 4) = 61 items. 65,000 items give 1,065 full groups and a
    // partial 1,066th.
    while (made < BigOutlineItems) {
        CQMTreeItem *top = o.root()->appendChild(std::make_unique<CQMTreeItem>());
        ++made;
        if (options.topsExpanded)
            top->setExpanded(true);
        for (int i = 0; i < 12 && made < BigOutlineItems; ++i) {
            CQMTreeItem *mid = top->appendChild(std::make_unique<CQMTreeItem>());
            ++made;
            // made rises in the loop's step, so completion (made % 11) × 10 covers 0 to 100. The
            // date day 1 + made % 28 stays in 1 to 28.
            for (int j = 0; j < 4 && made < BigOutlineItems; ++j, ++made) {
                CQMTreeItem *leaf = mid->appendChild(std::make_unique<CQMTreeItem>());
                leaf->setAction(true);
                leaf->setCompletion((made % 11) * 10);
                if (options.dates && made % 5 == 0) {
                    leaf->setStartDate(HandheldDate::pack(2026, 3, 1 + made % 28));
                    leaf->setDueDate(HandheldDate::pack(2026, 4, 1 + made % 28));
                }
            }
        }
    }
    int n = 0;
    for (CQMTreeItem *item : o.preOrder()) {
        item->setTitle(QByteArray("Item number ") + QByteArray::number(++n) + options.titleTail);
        if (options.notes && n % 3 == 0)
            item->setNote("A note that spans\ntwo lines and carries some words.\n", true);
    }
    o.rollUpAll();
    return o;
}

} // namespace quillmere::bench
