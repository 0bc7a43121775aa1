#include "leafwise/search/note_search.h"

#include "leafwise/store/note_store.h"
#include "leafwise/store/record_keys.h"

namespace leafwise {

SearchResult runNoteSearch(
    const NoteStore &store, const QStringList &nodeKeys, const SearchCriteria &criteria, const QLocale &locale)
{
    SearchResult result;
    if (!criteria.anyActive())
        return result;
    const SearchMatcher matcher(criteria, locale);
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

OccurrenceStepper::OccurrenceStepper(const QString &needle, const QString &text)
    : m_needle(needle)
    , m_text(text)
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
    const int from = (selectionStart < 0 ? current() : selectionStart) + length();
    const qsizetype at = m_text.indexOf(m_needle, from, Qt::CaseInsensitive);
    if (at <= 0)
        return -1;
    const int position = int(at);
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
    if (m_current > 0)
        --m_current;
    return current();
}

} // namespace leafwise
