/*
 * Makes the kilobyte box: its range covers every non-negative int, text is converted by the kb
 * text helpers, and the arrow steps use the threshold step rules. Typing accepts digits and dots
 * only; the dots are removed before the number is checked against the maximum.
 */
#include "ramsweep/ui/kb_spin_box.h"

#include "ramsweep/monitor/kb_text.h"
#include "ramsweep/monitor/tray_icon_rules.h"

#include <limits>

namespace ramsweep {

KbSpinBox::KbSpinBox(bool yellow, QWidget *parent) : QSpinBox(parent), m_yellow(yellow)
{
    // The arrows stop at 512.000 KB; larger machines get larger defaults typed in.
    setRange(0, std::numeric_limits<int>::max());
}

void KbSpinBox::stepBy(int steps)
{
    // A 64-bit value lets the step rules work past the int range before setValue clamps the result
    // to the box's range.
    qint64 v = value();
    // Steps are applied one at a time, so each step uses the size that fits the value reached so
    // far.
    for (; steps > 0; --steps)
        v = thresholdStepUp(v);
    for (; steps < 0; ++steps)
        v = thresholdStepDown(v, m_yellow);
    setValue(int(v));
    selectAll();
}

QString KbSpinBox::textFromValue(int value) const
{
    return formatKb(value);
}

int KbSpinBox::valueFromText(const QString &text) const
{
    // The current value is passed to parseKb along with the text.
    return int(parseKb(text, value()));
}

QValidator::State KbSpinBox::validate(QString &input, int &) const
{
    for (QChar c : input) {
        if (!c.isDigit() && c != '.')
            return QValidator::Invalid;
    }
    QString digits = input;
    digits.remove('.');
    if (digits.isEmpty())
        return QValidator::Intermediate;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    // For example "1.234.567" becomes 1234567 and is acceptable; digits above the int maximum, or
    // too many digits to parse, are invalid.
    return ok && value <= maximum() ? QValidator::Acceptable : QValidator::Invalid;
}

} // namespace ramsweep
