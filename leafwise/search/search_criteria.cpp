/*
 * Turns the search form's criteria into a SearchMatcher that checks a note's index value, its
 * three dates and its text. Each date filter is parsed once into a Prepared comparison, so the
 * per-note checks only compare QDates. Stored date texts are parsed with the same locale.
 * normalisedDateEntry rewrites a typed date, or "today", as long date text.
 */
#include "leafwise/search/search_criteria.h"

#include "leafwise/store/date_text.h"

namespace leafwise {

const QStringList &DateFilter::typeTexts()
{
    static const QStringList texts {QStringLiteral("Prior To"), QStringLiteral("On"), QStringLiteral("After"),
                                    QStringLiteral("Between")};
    return texts;
}

const QStringList &DateFilter::dueTypeTexts()
{
    // The due-date list appends the "Next n Days" entries after the four general types; nextDays
    // reads their counts back.
    static const QStringList texts = typeTexts() +
        QStringList {QStringLiteral("Next 5 Days"), QStringLiteral("Next 10 Days"), QStringLiteral("Next 15 Days"),
                     QStringLiteral("Next 30 Days")};
    return texts;
}

int DateFilter::nextDays(const QString &typeText)
{
    if (!typeText.startsWith(QLatin1String("Next ")) || !typeText.endsWith(QLatin1String(" Days")))
        return 0;
    // Drops the five-character "Next " and " Days": "Next 15 Days" gives mid(5, 2) = "15", so 15.
    // Texts of any other shape give 0.
    return typeText.mid(5, typeText.size() - 10).toInt();
}

DateFilter::Prepared DateFilter::prepare(const QLocale &locale) const
{
    Prepared p;
    const std::optional<QDate> from = parseStoredDate(start, locale);
    // Without a parsable start date, the filter comes back default-constructed whatever its type;
    // Between does the same when its end date won't parse.
    if (!from)
        return p;
    p.from = *from;
    if (type == QLatin1String("Prior To"))
        p.kind = Prepared::Kind::PriorTo;
    else if (type == QLatin1String("On"))
        p.kind = Prepared::Kind::On;
    else if (type == QLatin1String("After"))
        p.kind = Prepared::Kind::After;
    else if (type == QLatin1String("Between")) {
        const std::optional<QDate> to = parseStoredDate(end, locale);
        if (to) {
            p.kind = Prepared::Kind::Between;
            p.to = *to;
        }
    }
    return p;
}

bool DateFilter::Prepared::passes(const std::optional<QDate> &date) const
{
    // A note whose date is missing or invalid never passes an active date filter.
    if (!date || !date->isValid())
        return false;
    switch (kind) {
    case Kind::PriorTo:
        return *date < from;
    case Kind::On:
        return *date == from;
    case Kind::After:
        return *date > from;
    case Kind::Between:
        // Both ends of the range are inclusive.
        return from <= *date && *date <= to;
    case Kind::Never:
        break;
    }
    return false;
}

SearchMatcher::SearchMatcher(const SearchCriteria &criteria, const QLocale &locale) :
    m_text(criteria.text), m_textFinder(criteria.text), m_index(criteria.indexValue),
    m_due(criteria.due.prepare(locale)), m_modified(criteria.modified.prepare(locale)),
    m_created(criteria.created.prepare(locale)), m_dueActive(criteria.due.active()),
    m_modifiedActive(criteria.modified.active()), m_createdActive(criteria.created.active()), m_locale(locale)
{
}

bool SearchMatcher::matchesFields(const QString &indexValue, const QString &dueDate, const QString &modifiedOn,
                                  const QString &createdOn) const
{
    // The index criterion is a case-sensitive substring test, so "Work" also matches "Work Items".
    if (!m_index.isEmpty() && !indexValue.contains(m_index, Qt::CaseSensitive))
        return false;
    const auto dateOf = [this](const QString &text) { return parseStoredDate(text, m_locale); };
    // Inactive date filters are skipped, so their prepared comparison is not consulted.
    if (m_dueActive && !m_due.passes(dateOf(dueDate)))
        return false;
    if (m_modifiedActive && !m_modified.passes(dateOf(modifiedOn)))
        return false;
    if (m_createdActive && !m_created.passes(dateOf(createdOn)))
        return false;
    return true;
}

bool SearchMatcher::titleMatches(const QString &title) const
{
    // An empty search text accepts every title and every text.
    return m_text.isEmpty() || m_textFinder.indexIn(title) >= 0;
}

bool SearchMatcher::textMatches(const QString &plainText) const
{
    return m_text.isEmpty() || m_textFinder.indexIn(plainText) >= 0;
}

std::optional<QString> normalisedDateEntry(const QString &text, const QDate &today, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    // Blank input gives an empty string as a valid result, while an unreadable date gives nullopt.
    if (trimmed.isEmpty())
        return QString();
    if (trimmed.compare(QLatin1String("today"), Qt::CaseInsensitive) == 0)
        return longDateText(today, locale);
    const std::optional<QDate> date = parseStoredDate(trimmed, locale);
    if (!date || !date->isValid())
        return std::nullopt;
    return longDateText(*date, locale);
}

} // namespace leafwise
