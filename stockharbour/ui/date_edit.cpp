/*
 * A line edit for dates in the short format, widened to four-digit years, with a calendar menu
 * that writes the picked date as text. setValue keeps the model's TDateTime together with the text
 * it showed. value() returns that kept value while the text is unchanged; otherwise it parses the
 * text, giving 0 for empty and NaN for text that is not a date. passesDateCheck runs that value
 * through StockOperations::checkDate against the current time.
 */
#include "stockharbour/ui/date_edit.h"

#include "stockharbour/model/stock_operations.h"
#include "stockharbour/model/value_format.h"

#include <QAction>
#include <QCalendarWidget>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>
#include <QWidgetAction>

#include <cmath>
#include <limits>

namespace stockharbour {

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderText(displayFormat().toLower());
    QAction *drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("actCalendar"));
    drop->setToolTip(tr("Choose from a calendar"));
    connect(drop, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::textChanged, this, &DateEdit::valueChanged);
    // Two spare characters let one-letter fields such as "M" and "d" hold two digits.
    setMaxLength(displayFormat().size() + 2);
}

QString DateEdit::displayFormat()
{
    QString format = ValueFormat::shortDateFormat();
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return format;
}

void DateEdit::setValue(TDateTime value)
{
    m_value = value > 0 ? value : 0;
    m_shownText = m_value > 0 ? fromDateTime(m_value).date().toString(displayFormat()) : QString();
    setText(m_shownText);
}

TDateTime DateEdit::value() const
{
    const QString shown = text().trimmed();
    if (shown.isEmpty())
        return 0;
    if (shown == m_shownText)
        return m_value;
    const QDate date = QDate::fromString(shown, displayFormat());
    if (!date.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    return toDateTime(date);
}

void DateEdit::showCalendar()
{
    QMenu popup(this);
    auto *calendar = new QCalendarWidget(&popup);
    calendar->setObjectName(QStringLiteral("calDate"));
    const TDateTime current = value();
    // Empty text (0) and unparsable text (NaN) both fail the > 0 test, so the calendar opens at
    // today.
    calendar->setSelectedDate(current > 0 ? fromDateTime(current).date() : QDate::currentDate());
    auto *holder = new QWidgetAction(&popup);
    holder->setDefaultWidget(calendar);
    popup.addAction(holder);
    // setText fires textChanged and so valueChanged; value() then parses the new text.
    connect(calendar, &QCalendarWidget::clicked, &popup, [this, &popup](QDate date) {
        setText(date.toString(displayFormat()));
        popup.close();
    });
    popup.exec(mapToGlobal(QPoint(0, height())));
}

bool passesDateCheck(DateEdit *field, QWidget *dialog, const QString &caption, bool allowFuture)
{
    const auto result = StockOperations::checkDate(field->value(), toDateTime(QDateTime::currentDateTime()));
    // A future date passes only when allowFuture is set; every other failure shows its message.
    if (result == StockOperations::DateCheck::Ok || (allowFuture && result == StockOperations::DateCheck::Future))
        return true;
    QMessageBox::warning(dialog, caption.isEmpty() ? StockOperations::kInvalidDateCaption : caption,
                         StockOperations::dateCheckMessage(result));
    field->setFocus();
    field->selectAll();
    return false;
}

} // namespace stockharbour
