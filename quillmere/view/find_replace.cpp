/*
 * Case-insensitive search and replace over item titles and notes. The match test and both replace
 * functions go through one private left-to-right replacement loop. replaceAll over an outline
 * visits its items in pre-order. findNext scans a caller-given item list cyclically and asks
 * continueFromTop only when it wraps after an earlier hit.
 */
#include "quillmere/view/find_replace.h"

#include "quillmere/model/outline.h"

#include <algorithm>

namespace quillmere::FindReplace {

namespace {

bool contains(const QString &text, const QString &what)
{
    // The empty check comes first, so an empty search text matches nothing at all.
    return !what.isEmpty() && text.contains(what, Qt::CaseInsensitive);
}

// Replaces from left to right; at most `limit` occurrences (-1: all).
int replaceIn(QString &text, const QString &what, const QString &with, int limit)
{
    if (what.isEmpty())
        return 0;
    int count = 0;
    qsizetype from = 0;
    while (limit < 0 || count < limit) {
        const qsizetype at = text.indexOf(what, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        text.replace(at, what.size(), with);
        // Searching resumes after the inserted text: replacing "a" by "aa" in "aa" gives "aaaa"
        // with a count of 2, not an endless loop.
        from = at + with.size();
        ++count;
    }
    return count;
}

} // namespace

bool matches(const CQMTreeItem &item, const QString &what)
{
    return contains(item.titleText(), what) || (item.hasNote() && contains(item.noteText(), what));
}

bool replaceFirst(CQMTreeItem &item, const QString &what, const QString &with)
{
    QString title = item.titleText();
    // The note is only touched when the title held no occurrence.
    if (replaceIn(title, what, with, 1)) {
        item.setTitleText(title);
        return true;
    }
    if (!item.hasNote())
        return false;
    QString note = item.noteText();
    if (replaceIn(note, what, with, 1)) {
        item.setNoteText(note);
        return true;
    }
    return false;
}

int replaceAll(CQMTreeItem &item, const QString &what, const QString &with)
{
    QString title = item.titleText();
    const int inTitle = replaceIn(title, what, with, -1);
    if (inTitle)
        item.setTitleText(title);
    int inNote = 0;
    if (item.hasNote()) {
        QString note = item.noteText();
        inNote = replaceIn(note, what, with, -1);
        if (inNote)
            item.setNoteText(note);
    }
    return inTitle + inNote;
}

int replaceAll(Outline &outline, const QString &what, const QString &with)
{
    int count = 0;
    for (CQMTreeItem *item : outline.preOrder())
        count += replaceAll(*item, what, with);
    return count;
}

FindResult findNext(const std::vector<CQMTreeItem *> &items, int start, const QString &what, bool foundBefore,
                    const std::function<bool()> &continueFromTop)
{
    const int n = int(items.size());
    if (n == 0 || what.isEmpty())
        return {};
    // An out-of-range start is pulled into 0..n-1 before the scan.
    start = std::clamp(start, 0, n - 1);
    for (int step = 1; step <= n; ++step) {
        // For n = 5 and start = 3 the indices run 4, 0, 1, 2, 3, so the start item comes last and
        // the wrap to index 0 happens at step 2.
        const int index = (start + step) % n;
        // The end of the list is passed here.
        if (start + step == n && foundBefore && continueFromTop && !continueFromTop())
            return {FindResult::Stopped, -1};
        if (matches(*items[size_t(index)], what))
            return {FindResult::Found, index};
    }
    return {};
}

} // namespace quillmere::FindReplace
