#pragma once

#include "leafwise/search/folded_text_finder.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace leafwise {

// What a search looks for, as the search form holds it, and the test of one
// note against it. A criterion takes part only when it is filled in; a note
// is a hit when every taking part criterion holds.
struct DateFilter {
    // Type texts in list order; the due date list adds the "Next n Days" ones.
    static const QStringList &typeTexts();
    static const QStringList &dueTypeTexts();
    // n of a "Next n Days" type text; 0 for any other.
    static int nextDays(const QString &typeText);

    QString type = QStringLiteral("On"); // the type box starts as "On"
    QString start; // long-date text without weekday
    QString end; // only for "Between"

    bool active() const { return !type.isEmpty() && !start.isEmpty(); }

    // The filter with its dates read once, for testing many notes.
    struct Prepared {
        enum class Kind { PriorTo, On, After, Between, Never } kind = Kind::Never;
        QDate from;
        QDate to;
        // An empty or invalid date never passes.
        bool passes(const std::optional<QDate> &date) const;
    };
    Prepared prepare(const QLocale &locale = QLocale::system()) const;
};

struct SearchCriteria {
    QString text; // in note texts and titles, any letter case
    QString indexValue; // contained in the index value, same letter case
    DateFilter due;
    DateFilter modified;
    DateFilter created;

    bool anyActive() const
    {
        return !text.isEmpty() || !indexValue.isEmpty() || due.active() || modified.active() || created.active();
    }
};

// The criteria made ready for testing notes: dates read once, and the
// note's plain text asked for only when the title does not decide.
class SearchMatcher {
public:
    explicit SearchMatcher(const SearchCriteria &criteria, const QLocale &locale = QLocale::system());

    bool needsText() const { return !m_text.isEmpty(); }
    // Every criterion but the text; `titleOrText` is then asked separately.
    bool matchesFields(const QString &indexValue, const QString &dueDate, const QString &modifiedOn,
                       const QString &createdOn) const;
    bool titleMatches(const QString &title) const;
    bool textMatches(const QString &plainText) const;

private:
    QString m_text;
    FoldedTextFinder m_textFinder; // prepared once: most notes are searched through their text
    QString m_index;
    DateFilter::Prepared m_due;
    DateFilter::Prepared m_modified;
    DateFilter::Prepared m_created;
    bool m_dueActive;
    bool m_modifiedActive;
    bool m_createdActive;
    QLocale m_locale;
};

// The long-date text (without weekday) a date box shows for `text` after
// the user leaves it: "today" in any case is today's date, a date text is
// rewritten, an empty box stays empty; nullopt for anything else.
std::optional<QString> normalisedDateEntry(const QString &text, const QDate &today = QDate::currentDate(),
                                           const QLocale &locale = QLocale::system());

} // namespace leafwise
