/*
 * Turns model values into display and export texts. Money and prices arrive as raw
 * ten-thousandths; fixedText rounds them to two or four places, and localize then swaps in the
 * default QLocale's sign, grouping and decimal point. Amounts take the same route through
 * plainNumber. Dates and times use the file-wide format strings, which the setters change for
 * every later call, and the time format always passes through withoutSeconds, so a locale format
 * that holds seconds loses them.
 */
#include "stockharbour/model/value_format.h"

#include <QLocale>

#include <cmath>

namespace stockharbour::ValueFormat {

namespace {

QString g_dateFormat = QStringLiteral("MM/dd/yyyy");
// Empty means shortTimeFormat falls back to the locale's short time format.
QString g_timeFormat;

// Fixed-point text of raw ten-thousandths with `decimals` places (2 or 4),
// rounded half away from zero.
QString fixedText(qint64 raw, int decimals)
{
    const bool negative = raw < 0;
    // Work in unsigned to survive the most negative value.
    quint64 magnitude = negative ? quint64(0) - quint64(raw) : quint64(raw);
    quint64 divisor = 1;
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    // Example: raw 12345 (1.2345) at two decimals gives divisor 100 and (12345 + 50) / 100 = 123,
    // printed as "1.23". Raw 12350 gives 124, or "1.24". Because the sign was split off first,
    // halves round away from zero.
    magnitude = (magnitude + divisor / 2) / divisor;
    quint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    QString text = QString::number(magnitude / scale);
    if (decimals > 0)
        text += QLatin1Char('.') + QString::number(magnitude % scale).rightJustified(decimals, QLatin1Char('0'));
    // A value that rounds to zero, such as raw -40 at two decimals ((40 + 50) / 100 = 0), prints
    // "0.00" without a sign.
    if (negative && magnitude != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace

QString localize(const QString &plain, bool group)
{
    const QLocale locale;
    QString sign;
    QString digits = plain;
    // Only a leading '-' is taken as the sign; the rest must already be plain digits with '.' as
    // the point.
    if (digits.startsWith(QLatin1Char('-'))) {
        sign = locale.negativeSign();
        digits.remove(0, 1);
    }
    const int dot = digits.indexOf(QLatin1Char('.'));
    QString integer = dot >= 0 ? digits.left(dot) : digits;
    const QString fraction = dot >= 0 ? digits.mid(dot + 1) : QString();
    if (group) {
        const QString separator = locale.groupSeparator();
        // Inserts from the right end leftwards, so each insert leaves the positions still to come
        // unchanged: "1234567" gets a separator at 4, then at 1, giving "1,234,567" with ','.
        for (int i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, separator);
    }
    QString result = sign + integer;
    if (dot >= 0)
        result += locale.decimalPoint() + fraction;
    return result;
}

QString money(Currency value)
{
    return localize(fixedText(value.raw, 2));
}

QString price(Currency value)
{
    return localize(fixedText(value.raw, 4));
}

QString plainNumber(long double value)
{
    if (!std::isfinite(value))
        throw EArithmeticError("Invalid floating point operation");
    // Formats with four fixed decimals, then trims trailing zeros and a bare point: 2.5 gives
    // "2.5000", then "2.5"; 3 gives "3.0000", then "3". The long double is narrowed to double
    // first.
    QString text = QString::number(static_cast<double>(value), 'f', 4);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative such as -0.00001 prints as "-0.0000" and trims to "-0", which is shown as
    // "0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString amount(double value)
{
    return localize(plainNumber(value));
}

QString percent(double value)
{
    if (!std::isfinite(value))
        throw EArithmeticError("Invalid floating point operation");
    QString text = QString::number(value, 'f', 2);
    // The same negative-zero case for percent: -0.001 would otherwise show as "-0.00 %".
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text + QStringLiteral(" %");
}

QString shortDate(TDateTime value)
{
    if (value == kDateNotAvailable)
        return kNotAvailable;
    return shortDateText(fromDateTime(value).date());
}

QString shortTime(TDateTime value)
{
    if (value == kDateNotAvailable)
        return kNotAvailable;
    return shortTimeText(fromDateTime(value).time());
}

QString shortDateText(const QDate &date)
{
    return date.toString(g_dateFormat);
}

QString shortTimeText(const QTime &time)
{
    return time.toString(shortTimeFormat());
}

QString shortDateTimeText(const QDateTime &when)
{
    return shortDateText(when.date()) + u' ' + shortTimeText(when.time());
}

void setShortDateFormat(const QString &format)
{
    g_dateFormat = format;
}

void setShortTimeFormat(const QString &format)
{
    g_timeFormat = format;
}

QString shortDateFormat()
{
    return g_dateFormat;
}

QString shortTimeFormat()
{
    return withoutSeconds(g_timeFormat.isEmpty() ? QLocale().timeFormat(QLocale::ShortFormat) : g_timeFormat);
}

QString withoutSeconds(const QString &format)
{
    // Split into fields (runs of one pattern letter), quoted literals and
    // other literals; the seconds and fraction fields go, with the separator
    // before them and their trailing unit.
    const auto isPatternLetter = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    };
    struct Piece {
        QString text;
        bool field = false;
        bool drop = false;
    };
    QList<Piece> pieces;
    // First pass, tokenizing. A quote runs to its closing quote, or to the end of the format, and
    // keeps both marks. A run of one repeated letter is one field, marked for dropping when the
    // letter is 's' or 'z'. Any other run stops at the next quote or letter.
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype j = i + 1;
        if (c == QLatin1Char('\'')) {
            while (j < format.size() && format[j] != QLatin1Char('\''))
                ++j;
            j = qMin(j + 1, format.size());
            pieces.append({format.mid(i, j - i), false, false});
        } else if (isPatternLetter(c)) {
            while (j < format.size() && format[j] == c)
                ++j;
            pieces.append({format.mid(i, j - i), true, c == QLatin1Char('s') || c == QLatin1Char('z')});
        } else {
            while (j < format.size() && format[j] != QLatin1Char('\'') && !isPatternLetter(format[j]))
                ++j;
            pieces.append({format.mid(i, j - i), false, false});
        }
        i = j;
    }
    QString out;
    // Second pass: true from a dropped field until the next kept field, so the literals in that
    // stretch can be judged.
    bool afterDropped = false;
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        const Piece &piece = pieces[k];
        if (piece.drop) {
            afterDropped = true;
            continue;
        }
        if (piece.field) {
            afterDropped = false;
            out += piece.text;
            continue;
        }
        // Punctuation before seconds separates them; a word ("分", 'min')
        // is the unit of the field before and stays.
        bool separator = !piece.text.startsWith(QLatin1Char('\''));
        for (QChar c : piece.text)
            separator = separator && !c.isLetter();
        const bool beforeDropped = separator && k + 1 < pieces.size() && pieces[k + 1].drop;
        bool keptFieldFollows = false;
        for (qsizetype m = k + 1; m < pieces.size() && !keptFieldFollows; ++m)
            keptFieldFollows = pieces[m].field && !pieces[m].drop;
        // A separator before a dropped field goes with it ("HH:mm:ss"); so do
        // the literals after one that opens the format or ends it ("秒").
        if (beforeDropped || (afterDropped && (out.isEmpty() || !keptFieldFollows)))
            continue;
        out += piece.text;
    }
    return out;
}

} // namespace stockharbour::ValueFormat
