/*
 * Converts between QDateTime and the day-count "date serial" that records store, as a number, as
 * fixed text and as a key, and reads and writes long dates without the weekday. A serial counts
 * days from 30 December 1899, with the time of day as the fraction. Before the epoch the whole
 * part is negative and the fraction is added to its magnitude. splitPattern breaks a locale's date
 * pattern into fields and literal text, so longDatePatternWithoutWeekday can drop the weekday
 * field together with the separators that belong to it. parseStoredDate tries the serial form
 * first, then a list of patterns in the given locale and then in US English.
 */
#include "leafwise/store/date_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace leafwise {

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;
// The fraction is kept as an integer count of 10^-7 days.
constexpr qint64 kFractionScale = 10000000; // seven decimals

// An empty decimal point falls back to ".".
QString decimalSeparator(const QLocale &locale)
{
    const QString sep = locale.decimalPoint();
    return sep.isEmpty() ? QStringLiteral(".") : sep;
}

} // namespace

double dateSerial(const QDateTime &when)
{
    // For example, 1 January 2001 at 12:00 gives 36892 days and a fraction of 0.5, so 36892.5.
    const qint64 days = kEpoch.daysTo(when.date());
    const double fraction = double(when.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    // Before the epoch the fraction still counts forward from midnight
    // while the whole part counts back: -1.25 is 29 December 1899, 06:00.
    return days < 0 ? double(days) - fraction : double(days) + fraction;
}

QDateTime fromDateSerial(double serial)
{
    // Values that are not finite or lie beyond three million days either way give an invalid
    // QDateTime.
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return {};
    const double whole = std::trunc(serial);
    // The fraction is taken by magnitude: -1.25 splits into -1 and 0.25, which is 29 December 1899
    // at 06:00.
    const double fraction = std::fabs(serial - whole);
    qint64 ms = std::llround(fraction * double(kMsPerDay));
    qint64 days = qint64(whole);
    // Rounding can reach a whole day, for example 0.99999999999 becomes 86400000 ms. That day is
    // carried into the count, away from zero.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        days += serial < 0 ? -1 : 1;
    }
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString dateSerialText(const QDateTime &when, const QLocale &locale)
{
    qint64 days = kEpoch.daysTo(when.date());
    // For example, 12:00 is 5000000 and 01:00 rounds to 416667.
    qint64 fraction =
        std::llround(double(when.time().msecsSinceStartOfDay()) * double(kFractionScale) / double(kMsPerDay));
    if (fraction >= kFractionScale) {
        fraction -= kFractionScale;
        days += days < 0 ? -1 : 1;
    }
    QString text;
    if (days < 0)
        text += '-';
    text += QString::number(std::llabs(days));
    text += decimalSeparator(locale);
    if (fraction > 0) {
        // Padding to seven places keeps leading zeros, so 01:00 becomes "0416667" and 12:00
        // becomes "5000000" before the trailing zeros are dropped to give "5".
        QString digits = QStringLiteral("%1").arg(fraction, 7, 10, QChar('0'));
        while (digits.endsWith('0'))
            digits.chop(1);
        text += digits;
    }
    return text;
}

std::optional<QDateTime> parseDateSerial(QStringView text, const QLocale &locale)
{
    QString t = text.trimmed().toString();
    if (t.isEmpty())
        return std::nullopt;
    const QString sep = decimalSeparator(locale);
    if (sep != QLatin1String("."))
        t.replace(sep, QLatin1String("."));
    // Accept exactly: optional sign, digits, optional separator and digits.
    qsizetype i = 0;
    if (t[0] == '-' || t[0] == '+')
        ++i;
    bool digitsSeen = false;
    bool separatorSeen = false;
    for (; i < t.size(); ++i) {
        // Only ASCII digits are accepted; digits from other scripts make the text not a number.
        if (t[i].isDigit() && t[i].unicode() < 128)
            digitsSeen = true;
        else if (t[i] == '.' && !separatorSeen)
            separatorSeen = true;
        else
            return std::nullopt;
    }
    if (!digitsSeen)
        return std::nullopt;
    // A text with nothing after the separator, such as "36892.", is accepted by removing the
    // separator before conversion.
    if (t.endsWith('.'))
        t.chop(1);
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const QDateTime dt = fromDateSerial(value);
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

QString dateSerialKey(const QDateTime &when, const QLocale &locale)
{
    QDateTime whole = when;
    // Milliseconds are dropped, so two times within the same second give the same key.
    whole.setTime(QTime(when.time().hour(), when.time().minute(), when.time().second()));
    // With 15 significant digits, midnight gives "36892" with no separator and noon gives
    // "36892.5".
    QString text = QString::number(dateSerial(whole), 'g', 15);
    const QString sep = decimalSeparator(locale);
    if (sep != QLatin1String("."))
        text.replace(QLatin1String("."), sep);
    return text;
}

QString stripWeekday(const QString &text)
{
    // Positions as the rule counts them: 1-based, 0 for none.
    qsizetype p = text.indexOf(',') + 1;
    if (p == 0)
        p = text.indexOf(' ') + 1;
    const QString after = text.mid(p);
    // For "Monday, 5 March, 2001" p is 7, the part after p holds another comma, and the result is
    // "5 March, 2001".
    if (after.contains(','))
        return text.mid(p + 1);
    // For "Monday 5.March 2001" p is 7, the full stop becomes a blank, and the result is "5 March
    // 2001".
    if (after.contains('.')) {
        QString out = after;
        out[out.indexOf('.')] = ' ';
        return out;
    }
    return text;
}

namespace {

// A date pattern as fields (runs of one pattern letter) and the literal
// text between them, kept as written (quotes included).
struct PatternPart {
    QString text;
    bool field = false;
};

QList<PatternPart> splitPattern(const QString &pattern)
{
    // Any other character is literal text.
    static const QString kFieldLetters = QStringLiteral("dMyhHmszaAtg");
    QList<PatternPart> parts;
    // Adjacent literals are merged, so a field is flanked by at most one literal part on each
    // side. The weekday removal relies on this.
    auto literal = [&](const QString &text) {
        if (!parts.isEmpty() && !parts.last().field)
            parts.last().text += text;
        else
            parts.append({text, false});
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        // An unclosed quote runs to the end of the pattern; end is clamped so mid stays in range.
        if (c == '\'') {
            // Quoted text up to the closing quote; '' is a quote character.
            qsizetype j = i + 1;
            while (j < pattern.size()) {
                if (pattern[j] == '\'') {
                    if (j + 1 < pattern.size() && pattern[j + 1] == '\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype end = std::min(j + 1, pattern.size());
            literal(pattern.mid(i, end - i));
            i = end;
        } else if (kFieldLetters.contains(c)) {
            qsizetype j = i;
            // A run of one letter forms one field: "dd.MM" splits into "dd", "." and "MM".
            while (j < pattern.size() && pattern[j] == c)
                ++j;
            parts.append({pattern.mid(i, j - i), true});
            i = j;
        } else {
            literal(QString(c));
            ++i;
        }
    }
    return parts;
}

bool isWeekdayField(const PatternPart &part)
{
    // In Qt patterns three or more d letters are the weekday name, while one or two are the day
    // number.
    return part.field && part.text.startsWith('d') && part.text.size() >= 3;
}

// Blanks and commas that only separate the weekday from the date.
bool isSeparator(QChar c)
{
    return c.isSpace() || c == ',' || c == QChar(0x060C) || c == QChar(0x3001) || c == QChar(0xFF0C);
}

} // namespace

QString longDatePatternWithoutWeekday(const QLocale &locale)
{
    QList<PatternPart> parts = splitPattern(locale.dateFormat(QLocale::LongFormat));
    // After a removal i is not advanced, because the following part has moved into slot i. A
    // second weekday field is handled the same way.
    for (qsizetype i = 0; i < parts.size();) {
        if (!isWeekdayField(parts[i])) {
            ++i;
            continue;
        }
        // A weekday with no field before it counts as leading.
        const bool fieldBefore =
            std::any_of(parts.begin(), parts.begin() + i, [](const PatternPart &p) { return p.field; });
        parts.removeAt(i);
        if (!fieldBefore) {
            // Leading weekday: what stands between it and the date belongs
            // to it ("dddd, ", Danish "dddd 'den' ").
            if (i < parts.size() && !parts[i].field)
                parts.removeAt(i);
        } else if (i > 0 && !parts[i - 1].field) {
            // Weekday after the date: drop only the separating blanks and
            // commas, not the day's own mark ("d., dddd" keeps "d.", "d日").
            QString &before = parts[i - 1].text;
            // Only the blanks and commas defined by isSeparator are trimmed from the end of the
            // preceding literal.
            while (!before.isEmpty() && isSeparator(before.back()))
                before.chop(1);
            if (i < parts.size() && !parts[i].field) {
                // Weekday in the middle: the date's parts stay apart by the
                // blanks that followed the weekday.
                const QString &after = parts[i].text;
                qsizetype n = 0;
                while (n < after.size() && isSeparator(after[n]))
                    ++n;
                // For "MMMM d, dddd yyyy" the ", " shrinks to empty and gets back the blank that
                // followed the weekday, giving "MMMM d yyyy".
                before += after.left(n);
                parts.removeAt(i);
            }
        }
    }
    QString pattern;
    for (const PatternPart &p : parts)
        pattern += p.text;
    // When nothing remains after trimming, the full long pattern is returned instead.
    pattern = pattern.trimmed();
    return pattern.isEmpty() ? locale.dateFormat(QLocale::LongFormat) : pattern;
}

QString longDateText(const QDate &date, const QLocale &locale)
{
    // For example, with the pattern "d MMMM yyyy" an English locale gives "5 March 2001".
    return locale.toString(date, longDatePatternWithoutWeekday(locale));
}

std::optional<QDate> parseStoredDate(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The serial form is tried first, so a bare number such as "36892" reads as 1 January 2001.
    if (const auto serial = parseDateSerial(trimmed, locale))
        return serial->date();
    QStringList formats;
    const QString longFormat = locale.dateFormat(QLocale::LongFormat);
    // The order matters: the first pattern that yields a valid date wins.
    formats << longDatePatternWithoutWeekday(locale) << longFormat << stripWeekday(longFormat).trimmed();
    QString withoutDay = longFormat;
    withoutDay.remove(QLatin1String("dddd"));
    formats << withoutDay.trimmed();
    // For example "dddd, MMMM d, yyyy" minus "dddd" leaves ", MMMM d, yyyy", so "MMMM d, yyyy" is
    // tried as well.
    if (formats.last().startsWith(','))
        formats << formats.last().mid(1).trimmed();
    formats << locale.dateFormat(QLocale::ShortFormat) << QStringLiteral("yyyy-MM-dd") << QStringLiteral("MMMM d, yyyy")
            << QStringLiteral("d MMMM yyyy") << QStringLiteral("d. MMMM yyyy");
    const QString simplified = trimmed.simplified();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Each pattern is tried first in the given locale and then in US English, each on the trimmed
    // text and on its whitespace-collapsed form.
    for (const QLocale &l : {locale, english}) {
        for (const QString &f : formats) {
            for (const QString &t : {trimmed, simplified}) {
                const QDate d = l.toDate(t, f);
                if (d.isValid())
                    return d;
            }
        }
    }
    return std::nullopt;
}

QString storedDateAsLongDate(const QString &text, const QLocale &locale)
{
    const auto date = parseStoredDate(text, locale);
    // Gives an empty text for anything parseStoredDate cannot read.
    return date ? longDateText(*date, locale) : QString();
}

} // namespace leafwise
