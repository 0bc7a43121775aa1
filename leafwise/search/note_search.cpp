/*
 * Finds which nodes of a section's tree meet a set of search criteria, and steps through the
 * occurrences of the search text inside one note. runNoteSearch builds one SearchMatcher and,
 * depending on the node count, either reads each node's record by key or makes two sequential
 * scans of the store. Both paths return hit indices in ascending node order. A note's plain text
 * is read only when its fields pass but its title lacks the text.
 */
#include "leafwise/search/note_search.h"

#include "leafwise/store/note_store.h"
#include "leafwise/store/record_keys.h"

#include <QHash>

namespace leafwise {

namespace {

// Large sections are read in two sequential passes over the store (records,
// then the plain texts still needed) instead of two keyed look-ups per note.
constexpr qsizetype kScanFrom = 512;

// A node whose record can't be read is skipped, so it is never a hit; looping by index keeps the
// hits ascending.
SearchResult searchByLookups(const NoteStore &store, const QStringList &nodeKeys, const SearchMatcher &matcher)
{
    SearchResult result;
    NoteRecord record;
    for (int i = 0; i < nodeKeys.size(); ++i) {
        const QString key = RecordKeys::recordKeyOfNode(nodeKeys.at(i));
        if (store.get(key, record) != StoreResult::Ok)
            continue;
        if (!matcher.matchesFields(record.indexValue, record.dueDate, record.modifiedOn, record.createdOn))
            continue;
        if (!matcher.titleMatches(record.title)) {
            const std::optional<QString> text = store.plainText(key);
            if (!text || !matcher.textMatches(*text))
                continue;
        }
        result.hits << i;
    }
    return result;
}

SearchResult searchByScans(const NoteStore &store, const QStringList &nodeKeys, const SearchMatcher &matcher)
{
    // Ties each record streamed from the store back to its node position; records that belong to
    // no node of this tree are not found and are ignored.
    QHash<QString, int> nodeOf;
    nodeOf.reserve(nodeKeys.size());
    for (int i = 0; i < nodeKeys.size(); ++i)
        nodeOf.insert(RecordKeys::recordKeyOfNode(nodeKeys.at(i)), i);
    // The flags are kept by node position, so the result is ascending whatever order the store
    // yields its records in.
    QList<bool> hit(nodeKeys.size(), false);
    QHash<QString, int> needText;
    store.forEachRecordHeading([&](const QString &key, const NoteRecord &record) {
        const auto it = nodeOf.constFind(key);
        if (it == nodeOf.constEnd())
            return true;
        if (!matcher.matchesFields(record.indexValue, record.dueDate, record.modifiedOn, record.createdOn))
            return true;
        if (matcher.titleMatches(record.title))
            hit[*it] = true;
        else
            needText.insert(key, *it);
        return true;
    });
    // The second pass is skipped when every record that passed also matched by title.
    if (!needText.isEmpty()) {
        store.forEachPlainText([&](const QString &key, const QString &text) {
            const auto it = needText.constFind(key);
            if (it != needText.constEnd() && matcher.textMatches(text))
                hit[*it] = true;
            return true;
        });
    }
    SearchResult result;
    for (int i = 0; i < hit.size(); ++i) {
        if (hit.at(i))
            result.hits << i;
    }
    return result;
}

} // namespace

SearchResult runNoteSearch(const NoteStore &store, const QStringList &nodeKeys, const SearchCriteria &criteria,
                           const QLocale &locale)
{
    // With no active criterion the result is empty rather than every node.
    if (!criteria.anyActive())
        return {};
    const SearchMatcher matcher(criteria, locale);
    // For example, 511 nodes use keyed look-ups and 512 use the two scans.
    return nodeKeys.size() >= kScanFrom ? searchByScans(store, nodeKeys, matcher)
                                        : searchByLookups(store, nodeKeys, matcher);
}

OccurrenceStepper::OccurrenceStepper(const QString &needle, const QString &text) : m_needle(needle), m_text(text)
{
    if (m_needle.isEmpty())
        return;
    const qsizetype at = m_text.indexOf(m_needle, 0, Qt::CaseInsensitive);
    if (at >= 0)
        m_positions << int(at);
}

int OccurrenceStepper::next(int selectionStart)
{
    if (m_positions.isEmpty())
        return -1;
    // Searching resumes one needle length past the selection start (or the current occurrence), so
    // that occurrence isn't found again: needle "cat" selected at 10 searches from 13.
    const int from = (selectionStart < 0 ? current() : selectionStart) + length();
    const qsizetype at = m_text.indexOf(m_needle, from, Qt::CaseInsensitive);
    if (at <= 0)
        return -1;
    const int position = int(at);
    // An already known position just becomes current again, so no entry is ever stored twice.
    const qsizetype known = m_positions.indexOf(position);
    if (known >= 0) {
        m_current = int(known);
    } else {
        // A jump past the list's end (the user moved the cursor) keeps the
        // list in text order, so stepping back stays in order too.
        qsizetype insertAt = 0;
        while (insertAt < m_positions.size() && m_positions.at(insertAt) < position)
            ++insertAt;
        m_positions.insert(insertAt, position);
        m_current = int(insertAt);
    }
    return position;
}

int OccurrenceStepper::previous()
{
    if (m_positions.isEmpty())
        return -1;
    // At the first entry the index stays put, so previous() keeps returning the first occurrence.
    if (m_current > 0)
        --m_current;
    return current();
}

} // namespace leafwise
