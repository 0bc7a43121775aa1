#pragma once

#include <QDate>
#include <QDateTime>

namespace stockharbour {

// Dates are days since 30 December 1899 with the time of day as fraction;
// -1 means "not available".
using TDateTime = double;

constexpr TDateTime kDateNotAvailable = -1.0;

TDateTime toDateTime(const QDateTime &dateTime);
TDateTime toDateTime(const QDate &date);
QDateTime fromDateTime(TDateTime value);
// Today's calendar date at midnight, in local time.
TDateTime today();

} // namespace stockharbour
