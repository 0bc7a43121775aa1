#pragma once

namespace quillmere {

class CQMTreeItem;
class Outline;

// The keys of "Arrange Tree": one key, and a second for ties on the first.
struct ArrangeKeys {
    enum Key { Title = 0, Priority = 1, DueDate = 2, Completion = 3 };
    Key first = Title;
    bool firstDescending = false;
    Key second = Priority;
    bool secondDescending = false;
};

// Sorting the children of every item, and the top-level items. No item
// changes its parent; items equal on the keys keep their order.
namespace Arrange {

// < 0 when a comes before b on this one key (ascending), 0 when equal.
// Titles compare byte by byte (capitals before small letters); items
// without due date come after all items with one.
int compareKey(const CQMTreeItem &a, const CQMTreeItem &b, ArrangeKeys::Key key);
// Both keys with their directions; the second decides only ties and only
// when it names another field.
int compare(const CQMTreeItem &a, const CQMTreeItem &b, const ArrangeKeys &keys);
void arrange(Outline &outline, const ArrangeKeys &keys);

} // namespace Arrange

} // namespace quillmere
