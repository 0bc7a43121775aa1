/*
 * Shows an update schedule as a sunken label with a "..." button beside it. The label text is
 * scheduleText of the stored mode, value and hour. The button opens TdlgSchedule seeded with those
 * three values. On acceptance they are replaced by the dialog's values and the label is redrawn; a
 * cancel leaves them unchanged.
 */
#include "stockharbour/ui/schedule_field.h"

#include "stockharbour/quotes/update_schedule.h"
#include "stockharbour/ui/dlg_schedule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace stockharbour {

ScheduleField::ScheduleField(int mode, int value, int hour, const QString &panelName, const QString &buttonName,
                             QWidget *parent) :
    QWidget(parent),
    m_mode(mode), m_value(value), m_hour(hour)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_panel = new QLabel(scheduleText(m_mode, m_value, m_hour), this);
    m_panel->setObjectName(panelName);
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setFrameShadow(QFrame::Sunken);
    m_button = new QPushButton(QStringLiteral("..."), this);
    m_button->setObjectName(buttonName);
    // Without auto-default, pressing Enter in the surrounding dialog does not trigger "...".
    m_button->setAutoDefault(false);
    m_button->setMaximumWidth(40);
    row->addWidget(m_panel, 1);
    row->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &ScheduleField::edit);
}

void ScheduleField::edit()
{
    // The dialog is parented to the field's top-level window.
    TdlgSchedule dialog(m_mode, m_value, m_hour, window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_mode = dialog.mode();
    m_value = dialog.value();
    m_hour = dialog.hour();
    m_panel->setText(scheduleText(m_mode, m_value, m_hour));
}

} // namespace stockharbour
