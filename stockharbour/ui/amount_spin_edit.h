#pragma once

#include <QDoubleSpinBox>

namespace stockharbour {

// Share amounts: a right-aligned spin edit of up to four decimals that shows
// only as many decimals as the value needs; optionally blank for zero.
class AmountSpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit AmountSpinEdit(QWidget *parent = nullptr);
    void setBlankZero(bool on);
    bool blankZero() const { return m_blankZero; }

    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;

private:
    bool m_blankZero = false;
};

} // namespace stockharbour
