#pragma once

#include "stockharbour/model/currency.h"
#include "stockharbour/model/date_time.h"

#include <QDateTime>
#include <QString>

namespace stockharbour {

// The number and date texts of the grid. Separators come from the default
// QLocale; the short date format is fixed for the run.
namespace ValueFormat {

inline const QString kNotAvailable = QStringLiteral("N/A");

// "%1.2n": two decimals with thousands separators.
QString money(Currency value);
// "%1.4n": four decimals with thousands separators.
QString price(Currency value);
// Thousands separators and as many decimals as needed, at most four.
QString amount(double value);
// "%3.2f %%"
QString percent(double value);
// The short date and time texts ("N/A" for a date not available); every
// short date or time the program shows is made by these.
QString shortDate(TDateTime value);
QString shortTime(TDateTime value);
QString shortDateText(const QDate &date);
QString shortTimeText(const QTime &time);
// The date, a space and the time.
QString shortDateTimeText(const QDateTime &when);

// Without thousands separators, as many decimals as needed (at most four),
// with "." as decimal point: the export texts.
QString plainNumber(long double value);

// The short date format ("MM/dd/yyyy" for the run) and time format (the
// system's short one unless set).
void setShortDateFormat(const QString &format);
void setShortTimeFormat(const QString &format);
QString shortDateFormat();
// Never shows seconds, whatever the locale's own short format holds.
QString shortTimeFormat();
// A time format with its seconds and fractions (and their separators) taken
// out: "HH:mm:ss" gives "HH:mm", "h:mm:ss AP" gives "h:mm AP".
QString withoutSeconds(const QString &format);

// Groups the integer digits of a plain "-1234.5" text with the locale's
// separators.
QString localize(const QString &plain, bool group = true);

} // namespace ValueFormat

} // namespace stockharbour
