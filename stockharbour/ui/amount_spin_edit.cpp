/*
 * A QDoubleSpinBox whose text drops trailing zeros and uses the locale's decimal point. Blank-zero
 * mode shows 0 as empty text and lets empty text stand for 0.
 */
#include "stockharbour/ui/amount_spin_edit.h"

#include <QLineEdit>
#include <QLocale>

namespace stockharbour {

AmountSpinEdit::AmountSpinEdit(QWidget *parent) : QDoubleSpinBox(parent)
{
    setDecimals(4);
    // The top of the range equals the largest 32-bit int.
    setRange(0, 2147483647.0);
    setSingleStep(1);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setKeyboardTracking(true);
    // Text that is not a number falls back to the last valid value.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

void AmountSpinEdit::setBlankZero(bool on)
{
    if (on == m_blankZero)
        return;
    m_blankZero = on;
    // Only a zero looks different; leave a text being typed alone.
    if (value() == 0)
        lineEdit()->setText(textFromValue(0));
}

QString AmountSpinEdit::textFromValue(double value) const
{
    if (m_blankZero && value == 0)
        return {};
    const QLocale locale;
    QString text = QString::number(value, 'f', 4);
    // 12.5 prints as "12.5000" and trims to "12.5"; 3 trims to "3", losing its dot too.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

double AmountSpinEdit::valueFromText(const QString &text) const
{
    if (text.trimmed().isEmpty())
        return 0;
    return QDoubleSpinBox::valueFromText(text);
}

QValidator::State AmountSpinEdit::validate(QString &text, int &pos) const
{
    // Empty text is acceptable only in blank-zero mode; otherwise it stays Intermediate and cannot
    // be committed.
    if (text.trimmed().isEmpty())
        return m_blankZero ? QValidator::Acceptable : QValidator::Intermediate;
    return QDoubleSpinBox::validate(text, pos);
}

} // namespace stockharbour
