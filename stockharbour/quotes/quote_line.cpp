/*
 * Parses one comma-separated answer line of the quote service into a QuoteLine. Fields are read in
 * Step order, and each reader reports failure through ok or a -1/-10000 marker. The first currency
 * or range field that fails ends the parse, leaving validSteps at the steps already read. Currency
 * texts go through an exact decimal path first and fall back to a double conversion; dates and
 * times are read by hand into a day serial.
 */
#include "stockharbour/quotes/quote_line.h"

#include "stockharbour/quotes/comma_text.h"

#include <QDate>

#include <charconv>
#include <cmath>
#include <limits>

namespace stockharbour {

namespace {

// Day zero of the serials toDaySerial returns.
const QDate kEpoch(1899, 12, 30);

// A decimal number with "." as separator, whatever the locale: optional
// sign, digits, fraction, exponent; nothing else around it.
double parseDecimal(QStringView text, bool *ok)
{
    *ok = false;
    char buffer[64] = {};
    const qsizetype n = text.size();
    // Texts of 64 or more characters are refused, so the copy always fits in the buffer.
    if (n == 0 || n >= qsizetype(sizeof buffer))
        return 0;
    qsizetype start = 0;
    // std::from_chars takes no leading plus sign, so one is skipped here; a second sign right
    // after it is refused.
    if (text[0] == u'+') {
        start = 1;
        if (n == 1 || text[1] == u'-' || text[1] == u'+')
            return 0;
    }
    qsizetype len = 0;
    for (qsizetype i = start; i < n; ++i) {
        const char16_t c = text[i].unicode();
        // Only characters a decimal can contain are copied. from_chars then decides whether their
        // order forms a number, and the whole copy must be consumed.
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
            return 0;
        buffer[len++] = static_cast<char>(c);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + len, value);
    *ok = error == std::errc() && end == buffer + len && len > 0;
    return value;
}

// Exact decimal rounding of a plain number ("-12.34567") to `keep` fraction
// digits, ties to even, so "0.00015" gives 2 ten-thousandths as written
// rather than what its binary approximation would. False for texts it does
// not cover (exponents, very long numbers); those go through parseDecimal.
bool parseExactDecimal(QStringView text, int keep, qint64 *raw)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 whole = 0;
    int wholeDigits = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        // More than 14 whole digits could overflow once multiplied by a scale of up to 10000, so
        // such texts take the double path instead.
        if (++wholeDigits > 14)
            return false;
        whole = whole * 10 + (text[i++].unicode() - '0');
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    int firstDropped = -1;
    bool nonZeroAfter = false;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            const int d = text[i++].unicode() - '0';
            // Digits beyond keep are not stored: rounding needs only the first dropped digit and
            // whether any later digit is non-zero.
            if (fractionDigits < keep) {
                fraction = fraction * 10 + d;
                ++fractionDigits;
            } else if (firstDropped < 0) {
                firstDropped = d;
            } else if (d != 0) {
                nonZeroAfter = true;
            }
            // Here wholeDigits only records that some digit was seen, so ".5" counts as a number;
            // the 14-digit limit applies to the whole part alone.
            ++wholeDigits; // any digit counts towards "is there a number"
        }
    }
    if (i != n || wholeDigits == 0)
        return false;
    for (; fractionDigits < keep; ++fractionDigits)
        fraction *= 10;
    qint64 scale = 1;
    for (int k = 0; k < keep; ++k)
        scale *= 10;
    qint64 value = whole * scale + fraction;
    // Rounds half to even on the magnitude. With keep 4, "1.23455" gives 12345 plus a tie on an
    // odd value, so 12346, while "1.23445" stays 12344.
    if (firstDropped > 5 || (firstDropped == 5 && (nonZeroAfter || (value & 1))))
        ++value;
    *raw = negative ? -value : value;
    return true;
}

bool isNotAvailable(QStringView text)
{
    return text.trimmed() == u"N/A";
}

bool parseUnsigned(QStringView text, int *value)
{
    // Six digits at most, so the value cannot overflow an int.
    if (text.isEmpty() || text.size() > 6)
        return false;
    int v = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - '0');
    }
    *value = v;
    return true;
}

bool parseRange(QStringView text, qint64 *low, qint64 *high)
{
    // A range reads as "low-high". A text with no dash, such as "N/A", gives both ends as not
    // available and still counts as read.
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0) {
        *low = *high = -10000;
        return true;
    }
    bool okLow = false;
    bool okHigh = false;
    const qint64 l = parseQuoteCurrency(text.left(dash), &okLow);
    if (!okLow)
        return false;
    const qint64 h = parseQuoteCurrency(text.mid(dash + 1), &okHigh);
    if (!okHigh)
        return false;
    *low = l;
    *high = h;
    return true;
}

} // namespace

double toDaySerial(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    return static_cast<double>(kEpoch.daysTo(date)) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

qint64 parseQuoteCurrency(QStringView text, bool *ok)
{
    return parseScaledCurrency(text, 1.0, ok);
}

qint64 parseScaledCurrency(QStringView text, double factor, bool *ok)
{
    *ok = true;
    const QStringView t = text.trimmed();
    if (t == u"N/A")
        return -10000;
    // Only the ^TYX factor of one tenth occurs; it moves the decimal point.
    if (factor == 1.0 || factor == 0.1) {
        qint64 raw = 0;
        if (parseExactDecimal(t, factor == 1.0 ? 4 : 3, &raw))
            return raw;
    }
    bool good = false;
    const double v = parseDecimal(t, &good) * factor;
    const double scaled = v * 10000.0;
    // Beyond what the 64-bit currency can hold is a fault, not a wrap.
    if (!good || !std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18) {
        *ok = false;
        return -10000;
    }
    return static_cast<qint64>(std::nearbyint(scaled));
}

double parseQuoteDateTime(QStringView date, QStringView time)
{
    const QStringView d = date.trimmed();
    const QStringView t = time.trimmed();
    if (isNotAvailable(d) || isNotAvailable(t))
        return -1;
    const qsizetype s1 = d.indexOf(u'/');
    const qsizetype s2 = s1 < 0 ? -1 : d.indexOf(u'/', s1 + 1);
    if (s2 < 0)
        return -1;
    int month = 0, day = 0, year = 0;
    if (!parseUnsigned(d.left(s1), &month) || !parseUnsigned(d.mid(s1 + 1, s2 - s1 - 1), &day) ||
        !parseUnsigned(d.mid(s2 + 1), &year))
        return -1;
    if (!QDate::isValid(year, month, day) || year < 1)
        return -1;

    const qsizetype colon = t.indexOf(u':');
    if (colon < 0)
        return -1;
    QStringView minutesText = t.mid(colon + 1);
    int suffix = 0; // 0 none, 1 am, 2 pm
    // An am/pm suffix may follow the minutes with or without a blank: "4:00pm" gives minutes "00"
    // and hour 16, and "12:05am" gives hour 0.
    if (minutesText.size() >= 2) {
        const QStringView tail = minutesText.right(2);
        if (tail.compare(u"am", Qt::CaseInsensitive) == 0)
            suffix = 1;
        else if (tail.compare(u"pm", Qt::CaseInsensitive) == 0)
            suffix = 2;
        if (suffix != 0)
            minutesText = minutesText.left(minutesText.size() - 2).trimmed();
    }
    int hour = 0, minute = 0;
    if (!parseUnsigned(t.left(colon), &hour) || !parseUnsigned(minutesText, &minute) || minute > 59)
        return -1;
    if (suffix == 0) {
        if (hour > 23)
            return -1;
    } else {
        if (hour > 12)
            return -1;
        if (hour == 12)
            hour = suffix == 1 ? 0 : 12;
        else if (suffix == 2)
            hour += 12;
    }
    // Seconds are not in the text, so they stay 0. For example, 1/2/1900 at 16:00 gives 3 +
    // 57600/86400, about 3.667.
    return toDaySerial(year, month, day, hour, minute);
}

double parseQuoteVolume(QStringView text)
{
    bool ok = false;
    // Any text that is not a whole int, including "N/A" or a value outside the int range, gives
    // -1.
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? static_cast<double>(v) : -1.0;
}

QuoteLine parseQuoteFields(const QStringList &fields)
{
    QuoteLine q;
    const qsizetype n = fields.size();
    // The name and symbol come from any line with at least two fields, so a short line still
    // matches its position and sets its update error.
    if (n > 0)
        q.name = fields[0];
    if (n > 1) {
        q.symbol = fields[1];
        q.hasSymbol = true;
    }
    // A short line (a truncated body, an error text) stores nothing but the
    // update error.
    if (n < 12)
        return q;
    // Only the price and previous close of ^TYX are scaled; its other fields are stored as read.
    const double scale = q.symbol == u"^TYX" ? 0.1 : 1.0;
    bool ok = false;

    if ((q.ask = parseQuoteCurrency(fields[2], &ok), !ok))
        return q;
    q.validSteps = QuoteLine::Bid;
    if ((q.bid = parseQuoteCurrency(fields[3], &ok), !ok))
        return q;
    q.validSteps = QuoteLine::DateTime;
    // An unreadable date only leaves -1 in dateTime, and the parse goes on.
    q.dateTime = parseQuoteDateTime(fields[4], fields[5]);
    q.validSteps = QuoteLine::DayRange;
    if (!parseRange(fields[6], &q.dayLow, &q.dayHigh))
        return q;
    q.validSteps = QuoteLine::YearRange;
    if (!parseRange(fields[7], &q.yearLow, &q.yearHigh))
        return q;
    q.validSteps = QuoteLine::Price;
    if ((q.price = parseScaledCurrency(fields[8], scale, &ok), !ok))
        return q;
    q.validSteps = QuoteLine::Yesterday;
    // Previous close is field 11 but comes before volume and open in step order, so a bad previous
    // close keeps volume and open from being stored.
    if ((q.yesterday = parseScaledCurrency(fields[11], scale, &ok), !ok))
        return q;
    q.validSteps = QuoteLine::Volume;
    q.volume = parseQuoteVolume(fields[9]);
    q.validSteps = QuoteLine::Open;
    if ((q.open = parseQuoteCurrency(fields[10], &ok), !ok))
        return q;
    q.validSteps = QuoteLine::StepCount;
    return q;
}

QuoteLine parseQuoteLine(QStringView line)
{
    return parseQuoteFields(splitCommaText(line));
}

} // namespace stockharbour
