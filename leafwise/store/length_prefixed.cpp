/*
 * Writes and reads texts that carry their length in front as a fixed number of zero-padded decimal
 * digits. appendCounted refuses a text longer than the digits can count before it appends
 * anything. CountedReader walks its view from left to right and moves its position only past parts
 * it could read, so after a failure `position()` and the stored reason both point at the part that
 * failed.
 */
#include "leafwise/store/length_prefixed.h"

namespace leafwise {

namespace {
// The largest count the digits can hold, ten to the power of `digits` less one: 2 digits give 99
// and 5 digits give 99999.
int maxFor(int digits)
{
    int m = 1;
    for (int i = 0; i < digits; ++i)
        m *= 10;
    return m - 1;
}
} // namespace

void appendNumber(QString &out, int value, int digits)
{
    // Pads on the left with zeros up to `digits`, so 7 with 2 digits gives "07". A wider value is
    // written in full and would upset the fixed width, which is why appendCounted checks the
    // length first.
    out += QStringLiteral("%1").arg(value, digits, 10, QChar('0'));
}

bool appendCounted(QString &out, const QString &text, int digits, const char *what, QString *error)
{
    // The check comes before any append, so `out` is unchanged when the text is refused.
    if (text.size() > maxFor(digits)) {
        if (error)
            *error = QStringLiteral("the %1 \"%2...\" has %3 characters; at most %4 can be stored")
                         .arg(QLatin1String(what), text.left(20))
                         .arg(text.size())
                         .arg(maxFor(digits));
        return false;
    }
    appendNumber(out, int(text.size()), digits);
    out += text;
    return true;
}

bool CountedReader::fail(const QString &why)
{
    // m_pos is 0-based, so the reported position counts from 1.
    m_error = QStringLiteral("%1 at character %2").arg(why).arg(m_pos + 1);
    return false;
}

bool CountedReader::number(int digits, const char *what, int &out)
{
    if (m_pos + digits > m_text.size())
        return fail(QStringLiteral("the length of the %1 is cut off").arg(QLatin1String(what)));
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const QChar c = m_text[m_pos + i];
        if (c < '0' || c > '9')
            return fail(QStringLiteral("the length of the %1 is not a number (\"%2\")")
                            .arg(QLatin1String(what), m_text.mid(m_pos, digits).toString()));
        // Only ASCII digits get here, so each adds its face value: "05" gives 0 * 10 + 5 = 5.
        value = value * 10 + (c.unicode() - '0');
    }
    m_pos += digits;
    out = value;
    return true;
}

bool CountedReader::take(qsizetype n, const char *what, QStringView &out)
{
    if (n < 0 || m_pos + n > m_text.size())
        return fail(QStringLiteral("the %1 runs past the end").arg(QLatin1String(what)));
    out = m_text.mid(m_pos, n);
    m_pos += n;
    return true;
}

// Example: on "05hello" with 2 digits, number gives 5, take returns "hello", and the position ends
// at 7.
bool CountedReader::read(int digits, const char *what, QString &out)
{
    int n = 0;
    if (!number(digits, what, n))
        return false;
    QStringView view;
    if (!take(n, what, view))
        return false;
    out = view.toString();
    return true;
}

} // namespace leafwise
