#pragma once

#include "leafwise/search/search_criteria.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace leafwise {

class NoteStore;

// One run of a search over the notes of a section's tree: which nodes meet
// every criterion, in node order. Text is looked up in the plain-text copies
// the store keeps, so no note body is parsed here.
struct SearchResult {
    QList<int> hits; // indices into the node keys, ascending
    int count() const { return int(hits.size()); }
    int first() const { return hits.isEmpty() ? -1 : hits.first(); }
    int last() const { return hits.isEmpty() ? -1 : hits.last(); }
};

// `nodeKeys` are tree node keys ("K" + record key, "R" + section key); a
// node whose record is missing is never a hit.
SearchResult runNoteSearch(const NoteStore &store, const QStringList &nodeKeys, const SearchCriteria &criteria,
                           const QLocale &locale = QLocale::system());

// The in-note occurrences of the search text: the first from the start of
// the text, then forward one at a time; stepping back revisits the ones
// found before, never before the first.
class OccurrenceStepper {
public:
    OccurrenceStepper() = default;
    OccurrenceStepper(const QString &needle, const QString &text);

    // Position of the current occurrence, -1 when there is none.
    int current() const { return m_positions.isEmpty() ? -1 : m_positions.at(m_current); }
    int length() const { return int(m_needle.size()); }
    // The next occurrence after `selectionStart` (the current one when it is
    // -1); -1 when there is none, the current one then stays.
    int next(int selectionStart = -1);
    int previous();

private:
    QString m_needle;
    QString m_text;
    QList<int> m_positions;
    int m_current = 0;
};

} // namespace leafwise
