#pragma once

#include <QSpinBox>

namespace ramsweep {

// A number box that holds only multiples of its single step: a typed value
// off the steps never becomes the box's value; on Enter or leaving the box
// it is moved to the nearest step within the range.
class StepSpinBox : public QSpinBox {
    Q_OBJECT
public:
    StepSpinBox(int minimum, int maximum, int step, QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};

} // namespace ramsweep
