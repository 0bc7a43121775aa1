/*
 * Walks a QTextDocument block by block, splits each paragraph into segments with
 * QTextBoundaryFinder, and stops at the first word-like segment the checker rejects and the
 * session does not ignore. m_position holds where the search resumes, and m_current holds the word
 * the caller is deciding on. The decision methods act on m_current. replaceCurrent moves
 * m_position past the inserted text and clears m_current, so the following next() continues after
 * the change.
 */
#include "leafwise/services/spelling_session.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <algorithm>

namespace leafwise {

namespace {

// Any digit disqualifies the text, and at least one letter is required. "B2B" and "--" both return
// false.
bool isWordLike(QStringView word)
{
    bool letter = false;
    for (QChar c : word) {
        if (c.isDigit())
            return false; // numbers, dates and codes are not checked
        letter = letter || c.isLetter();
    }
    return letter;
}

} // namespace

SpellingSession::SpellingSession(QTextDocument &document, SpellChecker &checker) :
    m_document(document), m_checker(checker)
{
}

std::optional<SpellingSession::Misspelling> SpellingSession::next()
{
    // Ignore, ignoreAll and addToDictionary leave m_current set. The search therefore resumes
    // after the word: "teh" at 40 resumes at 43.
    if (m_current) // left as it was: go on after it
        m_position = m_current->position + int(m_current->word.size());
    m_current.reset();
    for (QTextBlock block = m_document.findBlock(m_position); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const int base = block.position();
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
        // Offset of the search start inside this block; for every block after the first it is 0.
        int start = std::max(0, m_position - base);
        finder.setPosition(start);
        // A start in the middle of a word moves on to the next boundary, so a word fragment is
        // never checked.
        if (!finder.isAtBoundary())
            finder.toNextBoundary();
        // Every span between two consecutive boundaries is a candidate, including spaces and
        // punctuation. Those spans fail isWordLike because they hold no letter.
        while (finder.position() >= 0 && finder.position() < text.size()) {
            start = int(finder.position());
            const qsizetype end = finder.toNextBoundary();
            if (end < 0)
                break;
            const QString word = text.mid(start, int(end) - start);
            if (!isWordLike(word) || m_ignored.contains(word) || m_checker.check(word))
                continue;
            // Pointing m_position at the word start lets replaceCurrent and the next call work
            // from it.
            m_position = base + start;
            Misspelling found {m_position, word, text, start};
            m_current = found;
            // A word marked Change All is replaced without asking. The recursive call then resumes
            // after the replacement, one call deeper for each word changed this way.
            if (const auto it = m_changeAll.constFind(word); it != m_changeAll.constEnd()) {
                replaceCurrent(*it);
                return next();
            }
            return m_current;
        }
        // The +1 steps over the block separator, so the position lands at the start of the next
        // block.
        m_position = base + int(text.size()) + 1;
    }
    return std::nullopt;
}

void SpellingSession::replaceCurrent(const QString &replacement)
{
    if (!m_current)
        return;
    // The cursor's anchor stays at 0, and charFormat gives the format of the character just before
    // the cursor. That character is the word's first letter.
    QTextCursor cursor(&m_document);
    // The inserted text takes the format of the replaced word's first letter.
    cursor.setPosition(m_current->position + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(m_current->position);
    cursor.setPosition(m_current->position + int(m_current->word.size()), QTextCursor::KeepAnchor);
    cursor.insertText(replacement, format);
    // Resumes after the inserted text, not after the old word. "teh" at 40 replaced by "there"
    // sets 45.
    m_position = m_current->position + int(replacement.size());
    ++m_changes;
    m_current.reset();
}

void SpellingSession::change(const QString &replacement)
{
    replaceCurrent(replacement);
}

void SpellingSession::changeAll(const QString &replacement)
{
    // The mapping is recorded before replaceCurrent clears m_current.
    if (m_current)
        m_changeAll.insert(m_current->word, replacement);
    replaceCurrent(replacement);
}

void SpellingSession::ignoreAll()
{
    // m_current stays set, so next() skips past this occurrence.
    if (m_current)
        m_ignored.insert(m_current->word);
}

void SpellingSession::addToDictionary()
{
    if (m_current)
        m_checker.addToDictionary(m_current->word);
}

QStringList SpellingSession::suggestions()
{
    // Gives an empty list when no word is current.
    return m_current ? m_checker.suggest(m_current->word) : QStringList();
}

} // namespace leafwise
