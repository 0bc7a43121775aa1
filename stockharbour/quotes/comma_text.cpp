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
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.append(line[i]);
                ++i;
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
