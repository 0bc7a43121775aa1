#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace quillmere {

class CQMTreeItem;
class Outline;

// Finding and replacing text in item titles and notes. Matching ignores
// case; an empty search text matches nothing.
namespace FindReplace {

// Whether the title, or else the note, holds the text.
bool matches(const CQMTreeItem &item, const QString &what);

// The first occurrence in the title is replaced, or, when the title holds
// none, the first in the note. Returns whether anything was replaced.
bool replaceFirst(CQMTreeItem &item, const QString &what, const QString &with);
// Every occurrence in the title, then in the note, left to right; the search
// goes on after each inserted replacement, so a replacement that holds the
// text is not replaced again. Returns the number of replacements.
int replaceAll(CQMTreeItem &item, const QString &what, const QString &with);
int replaceAll(Outline &outline, const QString &what, const QString &with);

// One "find next" over the items in pre-order. It starts with the item after
// `start` and wraps around to the beginning; `start` itself is looked at
// last. When the end is reached and this search has found something
// before, `continueFromTop` is asked and may stop the search.
struct FindResult {
    enum Outcome { Found, NotFound, Stopped };
    Outcome outcome = NotFound;
    int index = -1;
};
FindResult findNext(const std::vector<CQMTreeItem *> &items, int start, const QString &what, bool foundBefore,
                    const std::function<bool()> &continueFromTop);

} // namespace FindReplace

} // namespace quillmere
