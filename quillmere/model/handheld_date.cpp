/*
 * Converts between QDate and the packed 16-bit handheld date, and formats packed dates for
 * display. Everything goes through fromDate and toDate, so None maps to an invalid QDate and then
 * to an empty string.
 */
#include "quillmere/model/handheld_date.h"

#include <QLocale>

namespace quillmere::HandheldDate {

quint16 fromDate(const QDate &date)
{
    if (!date.isValid())
        return None;
    // For example, 2024-03-15 packs as (120 << 9) | (3 << 5) | 15 = 61551. Because only 7 year
    // bits exist, 2032 wraps to 1904.
    return pack(date.year(), date.month(), date.day());
}

QDate toDate(quint16 value)
{
    if (value == None)
        return {};
    // Field values that name no real day, such as month 0 or day 0, give an invalid QDate.
    return QDate(year(value), month(value), day(value));
}

quint16 today()
{
    return fromDate(QDate::currentDate());
}

int compare(quint16 a, quint16 b)
{
    if (a == b)
        return 0;
    // Fields are compared most significant first. None against 2031-12-31 ties on the year, then
    // month 15 beats 12, giving +1.
    const int fields[3][2] = {{year(a), year(b)}, {month(a), month(b)}, {day(a), day(b)}};
    for (const auto &f : fields) {
        if (f[0] != f[1])
            return f[0] > f[1] ? 1 : -1;
    }
    return 0;
}

QString longText(quint16 value)
{
    const QDate date = toDate(value);
    if (!date.isValid())
        return {};
    // The C locale keeps the day and month names in English whatever the system locale is.
    return QLocale::c().toString(date, QStringLiteral("dddd, MMMM dd, yyyy"));
}

QString shortText(quint16 value, const QDate &today)
{
    const QDate date = toDate(value);
    if (!date.isValid())
        return {};
    if (date == today)
        return QStringLiteral("Today");
    // Only today and tomorrow get words; past dates use the short format.
    if (date == today.addDays(1))
        return QStringLiteral("Tomorrow");
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

} // namespace quillmere::HandheldDate
