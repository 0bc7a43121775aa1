/*
 * Edits an update schedule as four radio choices, each with its own spin box, plus an "Update
 * after" hour list that only the days choice uses. The constructor checks the radio for the given
 * mode and loads the value into that choice's spin box. updateEnabled keeps only the checked
 * choice's inputs enabled. mode(), value() and hour() read the state back, and applyTo copies the
 * three into a portfolio's UpdMode, UpdValue and UpdHour.
 */
#include "stockharbour/ui/dlg_schedule.h"

#include "stockharbour/model/portfolio.h"
#include "stockharbour/model/value_format.h"
#include "stockharbour/ui/dialog_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTime>
#include <QVBoxLayout>

namespace stockharbour {

TdlgSchedule::TdlgSchedule(int mode, int value, int hour, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgSchedule"));
    setWindowTitle(QStringLiteral("Edit Update Schedule"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Portfolio update frequency"), this);
    auto *grid = new QGridLayout(group);
    // All radios share the group box as parent, which makes them mutually exclusive.
    auto radio = [group](const QString &text, const char *name) {
        auto *r = new QRadioButton(text, group);
        r->setObjectName(QString::fromLatin1(name));
        return r;
    };
    auto spin = [group](int low, int high, int step, const char *name) {
        auto *s = new QSpinBox(group);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(low, high);
        s->setSingleStep(step);
        return s;
    };
    m_manual = radio(QStringLiteral("Manual updates only"), "radManual");
    m_minutes = radio(QStringLiteral("Every"), "radMinutes");
    m_hours = radio(QStringLiteral("Every"), "radHours");
    m_days = radio(QStringLiteral("Every"), "radDays");
    // Ranges are 1–60 minutes in steps of 5, 1–23 hours and 1–365 days.
    m_minuteValue = spin(1, 60, 5, "edtMinutes");
    m_hourValue = spin(1, 23, 1, "edtHours");
    m_dayValue = spin(1, 365, 1, "edtDays");
    // Without this the minutes box would start at its minimum of 1; 5 is the value shown when
    // another mode is loaded.
    m_minuteValue->setValue(5);
    auto unit = [group](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, group);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(m_manual, 0, 0, 1, 3);
    grid->addWidget(m_minutes, 1, 0);
    grid->addWidget(m_minuteValue, 1, 1);
    grid->addWidget(unit(QStringLiteral("&Minutes"), m_minuteValue), 1, 2);
    grid->addWidget(m_hours, 2, 0);
    grid->addWidget(m_hourValue, 2, 1);
    grid->addWidget(unit(QStringLiteral("H&ours"), m_hourValue), 2, 2);
    grid->addWidget(m_days, 3, 0);
    grid->addWidget(m_dayValue, 3, 1);
    grid->addWidget(unit(QStringLiteral("&Days"), m_dayValue), 3, 2);
    m_after = new QComboBox(group);
    m_after->setObjectName(QStringLiteral("lstHour"));
    m_after->setToolTip(QStringLiteral("Update only during specific hour"));
    // "Any hour" carries -1 as data and each following entry carries its hour 0–23, so hour h sits
    // at list index h + 1.
    m_after->addItem(QStringLiteral("Any hour"), -1);
    for (int h = 0; h < 24; ++h)
        m_after->addItem(QLatin1Char(' ') + ValueFormat::shortTimeText(QTime(h, 0)), h);
    grid->addWidget(unit(QStringLiteral("&Update after:"), m_after), 4, 1);
    grid->addWidget(m_after, 4, 2);
    layout->addWidget(group);
    DialogParts::addOkCancelHelp(this, layout, 10110);
    // Each radio's toggle re-runs updateEnabled. A switch emits toggled for both the radio going
    // off and the one going on.
    for (QRadioButton *r : {m_manual, m_minutes, m_hours, m_days})
        connect(r, &QRadioButton::toggled, this, &TdlgSchedule::updateEnabled);

    switch (mode) {
    case 1:
        m_minutes->setChecked(true);
        // setValue clamps to the spin box range; for example, a stored 90 minutes shows as 60.
        m_minuteValue->setValue(value);
        break;
    case 2:
        m_hours->setChecked(true);
        m_hourValue->setValue(value);
        break;
    case 3:
        m_days->setChecked(true);
        m_dayValue->setValue(value);
        // findData gives -1 for an hour that is not listed, such as 30, and qMax turns that into
        // index 0 ("Any hour"). A stored -1 also lands on index 0.
        m_after->setCurrentIndex(qMax(0, m_after->findData(hour)));
        break;
    // Any mode other than 1–3, including out-of-range numbers, loads as manual.
    default:
        m_manual->setChecked(true);
    }
    updateEnabled();
}

void TdlgSchedule::updateEnabled()
{
    m_minuteValue->setEnabled(m_minutes->isChecked());
    m_hourValue->setEnabled(m_hours->isChecked());
    m_dayValue->setEnabled(m_days->isChecked());
    // The hour list matters only for day intervals.
    m_after->setEnabled(m_days->isChecked());
}

int TdlgSchedule::mode() const
{
    if (m_minutes->isChecked())
        return 1;
    if (m_hours->isChecked())
        return 2;
    if (m_days->isChecked())
        return 3;
    // If no radio is checked, the result is manual.
    return 0;
}

int TdlgSchedule::value() const
{
    switch (mode()) {
    case 1:
        return m_minuteValue->value();
    case 2:
        return m_hourValue->value();
    case 3:
        return m_dayValue->value();
    default:
        // Manual yields 0, so no stale interval from a disabled spin box is returned.
        return 0;
    }
}

int TdlgSchedule::hour() const
{
    // Outside the days mode this is always -1, whatever the list shows.
    return mode() == 3 ? m_after->currentData().toInt() : -1;
}

void TdlgSchedule::applyTo(TPortfolio &list) const
{
    // The 0–3 number from mode() is cast straight to TUpdateMode, so the enum's numbering has to
    // match it.
    list.UpdMode = static_cast<TUpdateMode>(mode());
    list.UpdValue = value();
    list.UpdHour = hour();
}

} // namespace stockharbour
