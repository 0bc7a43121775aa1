/*
 * Sorts the children of each item by one or two keys without moving any item to another parent.
 * arrange walks the tree with an explicit stack; for each parent it takes all children out, sorts
 * them with compare, appends them back, and then pushes the reordered children so their own
 * children are sorted in turn. compare combines the per-key results of compareKey with each key's
 * direction.
 */
#include "quillmere/view/arrange.h"

#include "quillmere/model/outline.h"

#include <algorithm>
#include <memory>

namespace quillmere::Arrange {

namespace {
int sign(int v)
{
    // Folds any difference to -1, 0 or 1, e.g. priorities 3 and 5 give -2 and then -1.
    return (v > 0) - (v < 0);
}
} // namespace

int compareKey(const CQMTreeItem &a, const CQMTreeItem &b, ArrangeKeys::Key key)
{
    switch (key) {
    case ArrangeKeys::Title:
        // A missing title is an empty one; bytes compare unsigned.
        return sign(a.title().compare(b.title(), Qt::CaseSensitive));
    case ArrangeKeys::Priority:
        return sign(a.priority() - b.priority());
    case ArrangeKeys::DueDate:
        return HandheldDate::compare(a.dueDate(), b.dueDate());
    case ArrangeKeys::Completion:
        return sign(a.completion() - b.completion());
    }
    return 0;
}

int compare(const CQMTreeItem &a, const CQMTreeItem &b, const ArrangeKeys &keys)
{
    int result = compareKey(a, b, keys.first);
    // Descending flips the sign, so equal items stay equal.
    if (keys.firstDescending)
        result = -result;
    // The second key is skipped when it names the same field as the first, and it is only
    // consulted on ties.
    if (result == 0 && keys.second != keys.first) {
        result = compareKey(a, b, keys.second);
        if (keys.secondDescending)
            result = -result;
    }
    return result;
}

void arrange(Outline &outline, const ArrangeKeys &keys)
{
    std::vector<CQMTreeItem *> parents {outline.root()};
    while (!parents.empty()) {
        CQMTreeItem *parent = parents.back();
        parents.pop_back();
        const int count = parent->childCount();
        if (count > 1) {
            std::vector<std::unique_ptr<CQMTreeItem>> children;
            children.reserve(size_t(count));
            // Children are taken from the last so the indices still to take stay valid; reversing
            // then gives back their original order, which the stable sort needs in order to keep
            // equal items in place.
            for (int i = count - 1; i >= 0; --i)
                children.push_back(parent->takeChild(i));
            std::reverse(children.begin(), children.end());
            // A stable sort moves an item before another only when it must
            // come strictly before it, as the exchange sort of adjacent
            // siblings does.
            std::stable_sort(children.begin(), children.end(),
                             [&keys](const std::unique_ptr<CQMTreeItem> &x, const std::unique_ptr<CQMTreeItem> &y) {
                                 return compare(*x, *y, keys) < 0;
                             });
            for (auto &child : children)
                parent->appendChild(std::move(child));
        }
        // Each parent is sorted on its own, so the order in which the stack visits them does not
        // change the result.
        for (int i = 0; i < parent->childCount(); ++i)
            parents.push_back(parent->child(i));
    }
}

} // namespace quillmere::Arrange
