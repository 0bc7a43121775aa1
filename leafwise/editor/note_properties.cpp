/*
 * Builds the text of the note properties box and turns a date box's text into a date or a stored
 * due date. Dates are read and written through the store's date text helpers; counts and stored
 * due dates use the locale passed in.
 */
#include "leafwise/editor/note_properties.h"

#include "leafwise/store/date_text.h"

namespace leafwise {

QString notePropertiesText(const QString &title, const NoteRecord &record, bool sorted, qsizetype nestedNotes,
                           qsizetype links, qsizetype textLength, const QLocale &locale)
{
    const QString twice = QStringLiteral("\n\n");
    // Counts use the locale's digit grouping, so 32000 reads "32,000" in an English locale.
    const auto count = [&locale](qsizetype n) { return locale.toString(qlonglong(n)); };
    QString text;
    text += QStringLiteral("The Node ... ") + title + QStringLiteral(" ...") + twice;
    text += QStringLiteral("  * Was Created On ") + storedDateAsLongDate(record.createdOn, locale) +
        QStringLiteral(".") + twice;
    text += QStringLiteral("  * Was last Modified On ") + storedDateAsLongDate(record.modifiedOn, locale) +
        QStringLiteral(".") + twice;
    // An empty due date or index value gets its own "has no" line instead of an empty quote.
    if (record.dueDate.isEmpty())
        text += QStringLiteral("  * Has no Due Date.") + twice;
    else
        text += QStringLiteral("  * Has a Due Date Of ") + stripWeekday(record.dueDate) + QStringLiteral(".") + twice;
    if (record.indexValue.isEmpty())
        text += QStringLiteral("  * Has no Index Value.") + twice;
    else
        text += QStringLiteral("  * Has an Index Value Of '") + record.indexValue + QStringLiteral("'.") + twice;
    text += (sorted ? QStringLiteral("  * Is 'Sorted'") : QStringLiteral("  * Is 'Not Sorted'")) + twice;
    text += QStringLiteral("  * Has ") + count(nestedNotes) + QStringLiteral(" item(s) nested within it.") + twice;
    text += QStringLiteral("  * Has ") + count(links) + QStringLiteral(" resource(s) linked to it.") + twice;
    text +=
        QStringLiteral("  * Has ") + count(textLength) + QStringLiteral(" total characters within its text field.\n");
    text += QStringLiteral("    > This includes hidden formatting characters\n");
    text += QStringLiteral("    > and should not exceed 32,000.\n");
    return text;
}

std::optional<QDate> parseDateBox(const QString &text, const QDate &today)
{
    // Only the trimmed text is compared with "today"; any other text goes to parseStoredDate
    // unchanged.
    if (text.trimmed().compare(QStringLiteral("today"), Qt::CaseInsensitive) == 0)
        return today;
    return parseStoredDate(text);
}

std::optional<QString> dueDateToStore(const QString &boxText, const QLocale &locale)
{
    // A blank box means no due date and returns an empty string. This differs from nullopt, which
    // marks text that is not a date.
    if (boxText.trimmed().isEmpty())
        return QString();
    const std::optional<QDate> date = parseDateBox(boxText);
    if (!date)
        return std::nullopt;
    // A readable date is rewritten as long date text in the given locale, so "today" is stored as
    // the actual date.
    return longDateText(*date, locale);
}

} // namespace leafwise
