#pragma once

#include "stockharbour/model/currency.h"

#include <QDoubleSpinBox>

namespace stockharbour {

// Money and price edits: a right-aligned number field with a fixed count of
// decimals (2 for money, 4 for prices) and thousands separators; can show
// nothing for zero. Values read from it are rounded to four decimals.
class TPriceEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TPriceEdit(QWidget *parent = nullptr, int decimals = 2);
    Currency currency() const;
    void setCurrency(Currency value);
    void setBlankZero(bool on);
    bool blankZero() const { return m_blankZero; }

    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;

private:
    bool m_blankZero = false;
};

// The price edit: always four decimals.
class TStockPriceEdit : public TPriceEdit {
    Q_OBJECT
public:
    explicit TStockPriceEdit(QWidget *parent = nullptr) : TPriceEdit(parent, 4) { }
};

} // namespace stockharbour
