/*
 * Keeps a spin box on multiples of its single step. Text the base validator accepts but that lies
 * off a step stays Intermediate, and fixup moves parsed text to the nearest step within the range.
 */
#include "ramsweep/ui/step_spin_box.h"

#include <algorithm>

namespace ramsweep {

StepSpinBox::StepSpinBox(int minimum, int maximum, int step, QWidget *parent) : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setSingleStep(step);
}

QValidator::State StepSpinBox::validate(QString &input, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Acceptable)
        return state;
    // "7" may still become "70": only not yet a value.
    return valueFromText(input) % singleStep() == 0 ? QValidator::Acceptable : QValidator::Intermediate;
}

void StepSpinBox::fixup(QString &input) const
{
    bool ok = false;
    const int typed = locale().toInt(input.trimmed(), &ok);
    if (!ok)
        return QSpinBox::fixup(input);
    const int step = singleStep();
    // Rounds half up by integer division. With step 5, typed 7 gives (7+2)/5*5 = 5 and typed 8
    // gives 10.
    const int nearest = (typed + step / 2) / step * step;
    // Rounds the minimum up and the maximum down to a step. With min 3, max 23 and step 5, the
    // clamp range is 5..20.
    const int lowest = (minimum() + step - 1) / step * step;
    const int highest = maximum() / step * step;
    input = locale().toString(std::clamp(nearest, lowest, highest));
}

} // namespace ramsweep
