#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace quillmere {

// The handheld's packed 16-bit date: bits 15-9 year - 1904, bits 8-5 month,
// bits 4-0 day. 0xFFFF means "no date".
namespace HandheldDate {

constexpr quint16 None = 0xFFFF;

constexpr int year(quint16 value)
{
    return value / 512 + 1904;
}
constexpr int month(quint16 value)
{
    return (value >> 5) & 0x0F;
}
constexpr int day(quint16 value)
{
    return value & 0x1F;
}

// Packs the fields as they are; the year keeps only its 7 bits.
constexpr quint16 pack(int year, int month, int day)
{
    const int y = (((year - 1904) % 128) + 128) % 128;
    return quint16((y << 9) | ((month & 0x0F) << 5) | (day & 0x1F));
}

// None for an invalid date.
quint16 fromDate(const QDate &date);
// Invalid for None and for packed values that name no calendar day.
QDate toDate(quint16 value);
// Today's local date, packed.
quint16 today();

// 0 when equal as 16-bit values, else +1 / -1 by year, month, day fields.
// None therefore compares later than every real date.
int compare(quint16 a, quint16 b);

// "%A, %B %d, %Y" with the C library's English names; empty for no date.
QString longText(quint16 value);
// The local short date format, "Today" and "Tomorrow" for those two days.
QString shortText(quint16 value, const QDate &today);

} // namespace HandheldDate

} // namespace quillmere
