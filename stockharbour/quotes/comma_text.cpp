#include "stockharbour/quotes/comma_text.h"

namespace stockharbour {

namespace {
bool isBlank(QChar c) { return c.unicode() <= ' '; }
} // namespace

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
        if (i < n && line[i] == u',') {
            do {
                ++i;
            } while (i < n && isBlank(line[i]));
        }
    }
    return fields;
}

} // namespace stockharbour
