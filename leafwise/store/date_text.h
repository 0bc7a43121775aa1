#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace leafwise {

// Dates as the note records hold them.

// Day count since 30 December 1899 with the time of day as fraction.
double dateSerial(const QDateTime &when);
QDateTime fromDateSerial(double serial);

// "########.#######": no leading zeros, up to seven decimals, trailing
// fraction zeros dropped, the decimal separator kept even without a
// fraction (midnight of 1 January 2001 is "36892.").
QString dateSerialText(const QDateTime &when, const QLocale &locale = QLocale::system());
// Reads a date-serial text (the locale's separator or "."); nullopt when
// the text is not a number.
std::optional<QDateTime> parseDateSerial(QStringView text, const QLocale &locale = QLocale::system());

// A record key made from a time to the whole second: the date serial as
// the default number-to-text conversion writes it (up to 15 significant
// digits, the locale's separator, no separator for a whole day).
QString dateSerialKey(const QDateTime &when, const QLocale &locale = QLocale::system());

// The weekday rule: p = first comma, else first blank. When the part after
// p holds another comma, drop the first p + 1 characters; else when it
// holds a full stop, that part with its first full stop made a blank;
// else the text unchanged.
QString stripWeekday(const QString &text);

// The locale's long date pattern with its weekday field taken out, with
// the text that only joined the weekday to the date ("dddd, d MMMM yyyy"
// gives "d MMMM yyyy", Hungarian "yyyy. MMMM d., dddd" "yyyy. MMMM d.").
QString longDatePatternWithoutWeekday(const QLocale &locale = QLocale::system());
// The locale's long date without weekday, as due dates are stored.
QString longDateText(const QDate &date, const QLocale &locale = QLocale::system());
// Reads a stored date back: a date-serial number, or a date text in the
// locale's long or short form (with or without weekday) or ISO form.
std::optional<QDate> parseStoredDate(const QString &text, const QLocale &locale = QLocale::system());
// What readers show for a stored date: its long date without weekday;
// empty when the text is not a date.
QString storedDateAsLongDate(const QString &text, const QLocale &locale = QLocale::system());

} // namespace leafwise
