#include "stockharbour/quotes/display_formats.h"

#include <QLocale>

namespace stockharbour {

QString shortDateText(const QDate &date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }

QString shortTimeText(const QTime &time)
{
    QLocale locale;
    // The C locale's short time carries seconds; the program's clock texts
    // are hours and minutes.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return locale.toString(time, QLocale::ShortFormat);
}

QString shortDateTimeText(const QDateTime &when)
{
    return shortDateText(when.date()) + u' ' + shortTimeText(when.time());
}

} // namespace stockharbour
