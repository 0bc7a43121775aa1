#include "leafwise/search/folded_text_finder.h"

#include <QMultiHash>

#include <cstring>

namespace leafwise {

namespace {

// How often a letter stands in ordinary text, lowest for the rarest; the
// rarest character of the needle makes the fewest candidates to compare.
int commonness(char16_t c)
{
    if (c >= 0x80)
        return 0; // accented and other letters: rare in most notes
    static const char kRarestFirst[] = "zqxjkvbpygfwmucldrhsnioate";
    const char lower = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (const char *at = std::strchr(kRarestFirst, lower); at && lower != 0)
        return 2 + int(at - kRarestFirst);
    return lower == ' ' ? 40 : 1; // digits and punctuation are rare, blanks are everywhere
}

// Every character whose case folding is another character, by what it folds
// to: made once, the reverse of the folding table.
const QMultiHash<char16_t, char16_t> &formsFoldingElsewhere()
{
    static const QMultiHash<char16_t, char16_t> forms = [] {
        QMultiHash<char16_t, char16_t> byFolded;
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            const QChar c {char16_t(u)};
            const char16_t folded = c.toCaseFolded().unicode();
            if (!c.isSurrogate() && folded != u)
                byFolded.insert(folded, char16_t(u));
        }
        return byFolded;
    }();
    return forms;
}

} // namespace

FoldedTextFinder::FoldedTextFinder(const QString &needle) : m_needle(needle), m_fallback(needle, Qt::CaseInsensitive)
{
    if (m_needle.isEmpty())
        return;
    // Characters outside the basic plane fold as pairs: leave those needles to Qt.
    for (const QChar c : m_needle) {
        if (c.isSurrogate())
            return;
    }
    qsizetype best = 0;
    for (qsizetype i = 1; i < m_needle.size(); ++i) {
        if (commonness(m_needle.at(i).unicode()) < commonness(m_needle.at(best).unicode()))
            best = i;
    }
    const char16_t folded = m_needle.at(best).toCaseFolded().unicode();
    int count = 0;
    const auto add = [&](char16_t form) {
        if (count == kMaxForms)
            return false;
        m_forms[size_t(count++)] = form;
        return true;
    };
    if (QChar(folded).toCaseFolded().unicode() == folded)
        add(folded);
    const QMultiHash<char16_t, char16_t> &others = formsFoldingElsewhere();
    for (auto it = others.constFind(folded); it != others.constEnd() && it.key() == folded; ++it) {
        if (!add(it.value()))
            return;
    }
    if (count == 0)
        return;
    m_formCount = count;
    m_anchorOffset = best;
    m_anchored = true;
}

qsizetype FoldedTextFinder::indexIn(QStringView text, qsizetype from) const
{
    if (from < 0)
        from = 0;
    if (m_needle.isEmpty())
        return from <= text.size() ? from : -1;
    if (!m_anchored)
        return m_fallback.indexIn(text, from);
    const qsizetype length = m_needle.size();
    if (text.size() - from < length)
        return -1;
    // The next place of each case form of the anchor; the lowest is tried
    // first, and only that form is looked for again.
    std::array<qsizetype, kMaxForms> next {};
    const qsizetype searchFrom = from + m_anchorOffset;
    for (int f = 0; f < m_formCount; ++f)
        next[size_t(f)] = text.indexOf(QChar(m_forms[size_t(f)]), searchFrom);
    const QStringView needle(m_needle);
    for (;;) {
        int lowest = -1;
        for (int f = 0; f < m_formCount; ++f) {
            if (next[size_t(f)] >= 0 && (lowest < 0 || next[size_t(f)] < next[size_t(lowest)]))
                lowest = f;
        }
        if (lowest < 0)
            return -1;
        const qsizetype start = next[size_t(lowest)] - m_anchorOffset;
        if (start + length > text.size())
            return -1;
        if (text.sliced(start, length).compare(needle, Qt::CaseInsensitive) == 0)
            return start;
        next[size_t(lowest)] = text.indexOf(QChar(m_forms[size_t(lowest)]), next[size_t(lowest)] + 1);
    }
}

} // namespace leafwise
