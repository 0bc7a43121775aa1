#include "stockharbour/quotes/display_formats.h"

#include "stockharbour/model/value_format.h"

namespace stockharbour {

// The same run-wide formats as the grid's date and time columns.
QString shortDateText(const QDate &date) { return date.toString(ValueFormat::shortDateFormat()); }

QString shortTimeText(const QTime &time) { return time.toString(ValueFormat::shortTimeFormat()); }

QString shortDateTimeText(const QDateTime &when)
{
    return shortDateText(when.date()) + u' ' + shortTimeText(when.time());
}

} // namespace stockharbour
