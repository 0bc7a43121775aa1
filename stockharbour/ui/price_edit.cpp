#include "stockharbour/ui/price_edit.h"

#include "stockharbour/model/stock_operations.h"

#include <QLineEdit>
#include <QLocale>

namespace stockharbour {

TPriceEdit::TPriceEdit(QWidget *parent, int decimals) : QDoubleSpinBox(parent)
{
    setDecimals(decimals);
    // Well inside what a double holds to the fourth decimal.
    setRange(-99999999999.0, 99999999999.0);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setGroupSeparatorShown(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Text that cannot be parsed falls back to the last valid value instead of being clamped.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

Currency TPriceEdit::currency() const
{
    return StockOperations::moneyFromValue(value());
}

void TPriceEdit::setCurrency(Currency value)
{
    setValue(value.toDouble());
}

void TPriceEdit::setBlankZero(bool on)
{
    if (on == m_blankZero)
        return;
    m_blankZero = on;
    // Only a zero looks different; leave a text being typed alone.
    if (value() == 0)
        lineEdit()->setText(textFromValue(0));
}

QString TPriceEdit::textFromValue(double value) const
{
    if (m_blankZero && value == 0)
        return {};
    return QDoubleSpinBox::textFromValue(value);
}

double TPriceEdit::valueFromText(const QString &text) const
{
    // Blank or whitespace-only text is 0 whether or not blank-zero is on.
    if (text.trimmed().isEmpty())
        return 0;
    return QDoubleSpinBox::valueFromText(text);
}

QValidator::State TPriceEdit::validate(QString &text, int &pos) const
{
    if (text.trimmed().isEmpty())
        return QValidator::Acceptable;
    return QDoubleSpinBox::validate(text, pos);
}

} // namespace stockharbour
