#pragma once

#include "leafwise/services/spell_checker.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QTextCursor>

#include <optional>

class QTextDocument;

namespace leafwise {

// One pass of spell checking over a rich-text document, word by word from
// the start. Changes are made in the document through a text cursor, so a
// changed word keeps the formatting of the word it replaces. "Ignore All"
// and "Change All" hold for the rest of the pass.
class SpellingSession {
public:
    SpellingSession(QTextDocument &document, SpellChecker &checker);

    struct Misspelling {
        int position = -1;
        QString word;
        QString context; // the word's paragraph, for showing it in place
        int contextOffset = 0; // where the word starts in `context`
    };
    // The next misspelled word after the current one; words marked for
    // "Change All" are changed on the way. nullopt at the end.
    std::optional<Misspelling> next();

    void change(const QString &replacement);
    void changeAll(const QString &replacement);
    void ignore() { }
    void ignoreAll();
    void addToDictionary();
    QStringList suggestions();

    int changes() const { return m_changes; }

private:
    void replaceCurrent(const QString &replacement);

    QTextDocument &m_document;
    SpellChecker &m_checker;
    int m_position = 0; // where the search for the next word starts
    std::optional<Misspelling> m_current;
    QSet<QString> m_ignored;
    QHash<QString, QString> m_changeAll;
    int m_changes = 0;
};

} // namespace leafwise
