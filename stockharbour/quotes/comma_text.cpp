/*
 * Writes and reads comma-separated lists. toCommaText quotes every entry so that fromCommaText can
 * read it back unchanged, and splitCommaText applies the blank-trimming rules of quote-service
 * lines.
 */
#include "stockharbour/quotes/comma_text.h"

namespace stockharbour {

namespace {
bool isBlank(QChar c)
{
    // Any code at or below space counts as blank: spaces, tabs and control characters alike.
    return c.unicode() <= ' ';
}
} // namespace

QString toCommaText(const QStringList &list)
{
    QStringList quoted;
    for (const QString &entry : list) {
        QString e = entry;
        e.replace(QLatin1String("\""), QLatin1String("\"\""));
        // Example: the entry say "hi" is written as "say ""hi""", wrapped in one more pair of
        // quotes.
        quoted << QLatin1Char('"') + e + QLatin1Char('"');
    }
    return quoted.join(QLatin1Char(','));
}

QStringList fromCommaText(const QString &text)
{
    QStringList result;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        QString entry;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    // A doubled quote inside a quoted entry adds one quote mark and continues; a
                    // single quote closes the entry.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        entry += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry += text[i++];
            }
            while (i < n && text[i] != QLatin1Char(','))
                ++i;
        } else {
            while (i < n && text[i] != QLatin1Char(','))
                entry += text[i++];
        }
        result << entry;
        // A trailing comma ends the loop without adding an entry: "a," reads as one entry, ",a"
        // reads as "" and "a", and an empty text gives an empty list.
        if (i < n && text[i] == QLatin1Char(','))
            ++i;
    }
    return result;
}

QStringList splitCommaText(QStringView line)
{
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && isBlank(line[i]))
        ++i;
    while (i < n) {
        QString field;
        if (line[i] == u'"') {
            ++i;
            while (i < n) {
                const qsizetype quote = line.indexOf(u'"', i);
                if (quote < 0) { // unclosed: the rest of the line
                    field.append(line.mid(i));
                    i = n;
                    break;
                }
                field.append(line.mid(i, quote - i));
                i = quote + 1;
                // A quote right after a closing quote makes an escaped pair; anything else ends
                // the field, and blanks that follow are skipped below.
                if (i < n && line[i] == u'"') {
                    field.append(u'"');
                    ++i;
                    continue;
                }
                break;
            }
        } else {
            const qsizetype start = i;
            while (i < n && !isBlank(line[i]) && line[i] != u',')
                ++i;
            field = line.mid(start, i - start).toString();
        }
        fields.append(field);
        while (i < n && isBlank(line[i]))
            ++i;
        // Only one comma is consumed per field, so "a, ,b" gives "a", "" and "b". A trailing comma
        // adds no empty field.
        if (i < n && line[i] == u',') {
            do {
                ++i;
            } while (i < n && isBlank(line[i]));
        }
    }
    return fields;
}

} // namespace stockharbour
