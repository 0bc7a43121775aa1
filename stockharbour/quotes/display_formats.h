#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

namespace stockharbour {

// The program's short date ("mm/dd/yyyy", fixed for the whole run) and the
// system's short time format, as the log and the schedule texts show them.
QString shortDateText(const QDate &date);
QString shortTimeText(const QTime &time);
QString shortDateTimeText(const QDateTime &when);

} // namespace stockharbour
