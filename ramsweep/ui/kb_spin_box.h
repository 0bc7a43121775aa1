#pragma once

#include <QSpinBox>

namespace ramsweep {

// A kilobyte amount shown with "." between thousands; the arrows step by
// amounts that grow with the value.
class KbSpinBox : public QSpinBox {
    Q_OBJECT
public:
    // `yellow`: the yellow amount (lowest step-down value 500, else 200).
    explicit KbSpinBox(bool yellow, QWidget *parent = nullptr);

    void stepBy(int steps) override;

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;

private:
    bool m_yellow;
};

} // namespace ramsweep
