#pragma once

#include <QString>
#include <QStringMatcher>
#include <QStringView>

#include <array>

namespace leafwise {

// Finds a text in others without regard to case, with the same answers as
// QString::indexOf(needle, Qt::CaseInsensitive), but fast on long texts: it
// looks for one character of the needle in each of its case forms with the
// vectorised single-character search, and compares the whole needle only
// there. Needles it cannot anchor that way use Qt's own matcher.
class FoldedTextFinder {
public:
    explicit FoldedTextFinder(const QString &needle);

    // Position of the first match at or after `from`; -1 for none. An empty
    // needle matches at `from`.
    qsizetype indexIn(QStringView text, qsizetype from = 0) const;

private:
    static constexpr int kMaxForms = 4;

    QString m_needle;
    QStringMatcher m_fallback;
    bool m_anchored = false;
    qsizetype m_anchorOffset = 0; // where the anchor stands in the needle
    std::array<char16_t, kMaxForms> m_forms {}; // the anchor in every case form
    int m_formCount = 0;
};

} // namespace leafwise
