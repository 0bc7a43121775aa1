#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

namespace stockharbour {

// The program's short date and short time formats (fixed for the run, see
// ValueFormat), as the log and the schedule texts show them.
QString shortDateText(const QDate &date);
QString shortTimeText(const QTime &time);
QString shortDateTimeText(const QDateTime &when);

} // namespace stockharbour
