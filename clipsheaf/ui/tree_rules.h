#pragma once

#include "clipsheaf/model/paste_list.h"

#include <QString>

#include <optional>

namespace clipsheaf {

// Where a node dragged in the category tree lands, by the tree's rules: a
// category goes before the category it is dropped on; an item becomes the
// first item of a category it is dropped on, or goes before an item, unless
// the receiving category is locked and full. A category never lands on an
// item.
struct DropPlan {
    bool moveCategory = false;
    int fromCategory = -1;
    int fromRow = -1;
    int toCategory = -1;
    int toRow = -1; // items: insert before this row (original numbering); categories: final index
};
std::optional<DropPlan> planDrop(const PasteList &list, NodeRef dragged, NodeRef target);

// The five-line summary the right-hand view shows for a category.
QString categorySummary(const Category &category);

// Figures of the editor's "Properties" page.
int textWordCount(const QString &text);
int textLineCount(const QString &text); // as a plain-text editor shows them

} // namespace clipsheaf
