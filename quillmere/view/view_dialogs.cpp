/*
 * Provides two small modal Qt dialogs. CTreePrefsDialog shows five bits of a tree flag word as a
 * pair of radio buttons and four check boxes, all set from the flags it is given. After the dialog
 * is accepted, flags() writes the widget states back into that same word and leaves every other
 * bit as it was. CChooseDateDialog offers a calendar limited to a fixed range, starting at the
 * given date, and date() returns the selected day. Both dialogs close through an OK/Cancel button
 * box that is wired to accept() and reject(), so exec() reports which button was used.
 */
#include "quillmere/view/view_dialogs.h"

#include "quillmere/model/tree_settings.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quillmere {

// The whole incoming word is kept in m_flags so that flags() can return the bits that have no
// widget unchanged.
CTreePrefsDialog::CTreePrefsDialog(quint16 flags, QWidget *parent) : QDialog(parent), m_flags(flags)
{
    setObjectName(QStringLiteral("CTreePrefsDialog"));
    setWindowTitle(QStringLiteral("Tree Preferences"));
    // The two radio buttons share this group box as their parent, so Qt's auto-exclusive buttons
    // allow only one of them to be checked at a time.
    auto *kind = new QGroupBox(QStringLiteral("Tree Type"), this);
    m_standard = new QRadioButton(QStringLiteral("Standard"), kind);
    m_standard->setObjectName(QStringLiteral("radStandard"));
    m_project = new QRadioButton(QStringLiteral("Project"), kind);
    m_project->setObjectName(QStringLiteral("radProject"));
    auto *kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(m_standard);
    kindLayout->addWidget(m_project);
    m_priorities = new QCheckBox(QStringLiteral("Show Priorities"), this);
    m_priorities->setObjectName(QStringLiteral("chkShowPriorities"));
    m_numbering = new QCheckBox(QStringLiteral("Show Numbering"), this);
    m_numbering->setObjectName(QStringLiteral("chkShowNumbering"));
    m_dueDates = new QCheckBox(QStringLiteral("Show Due Dates"), this);
    m_dueDates->setObjectName(QStringLiteral("chkShowDueDates"));
    m_actions = new QCheckBox(QStringLiteral("New Items Are Action Items"), this);
    m_actions->setObjectName(QStringLiteral("chkNewItemsAreActions"));

    (flags & TreeSettings::Project ? m_project : m_standard)->setChecked(true);
    // Each check box mirrors one bit; any nonzero masked value converts to checked.
    m_priorities->setChecked(flags & TreeSettings::ShowPriorities);
    m_numbering->setChecked(flags & TreeSettings::ShowNumbering);
    m_dueDates->setChecked(flags & TreeSettings::ShowDueDates);
    m_actions->setChecked(flags & TreeSettings::NewItemsAreActions);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Connecting the box to accept() and reject() makes exec() return Accepted only for OK, which
    // is when callers should read flags().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(kind);
    layout->addWidget(m_priorities);
    layout->addWidget(m_numbering);
    layout->addWidget(m_dueDates);
    layout->addWidget(m_actions);
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

quint16 CTreePrefsDialog::flags() const
{
    quint16 f = m_flags;
    // Sets or clears one bit; the casts keep the int that ~bit promotes to within 16 bits. With f
    // = 0b1011 and bit 0b0010 switched off, f becomes 0b1001.
    auto set = [&f](quint16 bit, bool on) { f = on ? quint16(f | bit) : quint16(f & ~bit); };
    set(TreeSettings::Project, m_project->isChecked());
    set(TreeSettings::ShowPriorities, m_priorities->isChecked());
    set(TreeSettings::ShowNumbering, m_numbering->isChecked());
    set(TreeSettings::ShowDueDates, m_dueDates->isChecked());
    set(TreeSettings::NewItemsAreActions, m_actions->isChecked());
    // Bits other than the five switches come back exactly as they were passed to the constructor.
    return f;
}

CChooseDateDialog::CChooseDateDialog(const QDate &initial, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CChooseDateDialog"));
    setWindowTitle(QStringLiteral("Choose Date"));
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calDate"));
    // The handheld's dates run from 1904 to 2031.
    m_calendar->setDateRange(QDate(1904, 1, 1), QDate(2031, 12, 31));
    // A null or invalid date falls back to today, so the calendar never opens without a selection.
    m_calendar->setSelectedDate(initial.isValid() ? initial : QDate::currentDate());
    m_calendar->setGridVisible(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a day (double-click or Enter) accepts at once, with that day already selected.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(buttons);
}

QDate CChooseDateDialog::date() const
{
    // QCalendarWidget keeps the selection inside the range set above, so the result never lies
    // outside it.
    return m_calendar->selectedDate();
}

} // namespace quillmere
