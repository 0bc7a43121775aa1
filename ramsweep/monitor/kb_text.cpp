/*
 * Formats kilobyte figures with a dot between digit groups and reads them back.
 */
#include "ramsweep/monitor/kb_text.h"

namespace ramsweep {

QString formatKb(qint64 kb)
{
    const bool negative = kb < 0;
    QString digits = QString::number(negative ? -kb : kb);
    // Inserting from the right keeps the lower positions valid after each insert: 1234567 becomes
    // "1.234.567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, '.');
    return negative ? "-" + digits : digits;
}

qint64 parseKb(const QString &text, qint64 fallback)
{
    QString plain = text;
    plain.remove('.');
    bool ok = false;
    const qint64 value = plain.trimmed().toLongLong(&ok);
    return ok ? value : fallback;
}

} // namespace ramsweep
