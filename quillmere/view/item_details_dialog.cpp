/*
 * Builds the Item Details dialog and keeps its working copy of ItemDetails in step with the
 * widgets. Each date list is a DateCombo that shows one date but, when dropped down, lists choices
 * in the order of the Choice enum, so the picked row index goes to choose() as a Choice. choose()
 * computes the date and keeps start, due, duration and end repeat consistent. Then refreshDates()
 * puts the dates back into the lists and updateStates() shows, hides or disables the controls that
 * depend on action, project, start date and repeat type. values() returns the copy with the note
 * and repeat interval read fresh from their editors.
 */
#include "quillmere/view/item_details_dialog.h"

#include "quillmere/model/handheld_date.h"
#include "quillmere/model/qm_tree_item.h"
#include "quillmere/view/view_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {
QString dateText(quint16 date)
{
    const QDate d = HandheldDate::toDate(date);
    // Any date that HandheldDate cannot turn into a valid QDate is shown as "No Date", otherwise
    // in the locale's long format.
    return d.isValid() ? QLocale().toString(d, QLocale::LongFormat) : QStringLiteral("No Date");
}
} // namespace

// ---- date list ----

DateCombo::DateCombo(QWidget *parent) : QComboBox(parent)
{
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // Rows picked while the list shows a date rather than the choices are ignored.
        if (!m_choosing)
            return;
        // Cleared before emitting, so the queued check in hidePopup sees that a choice was made
        // and does not restore the shown date.
        m_choosing = false;
        emit chosen(index);
    });
}

void DateCombo::showDate(quint16 date)
{
    m_choosing = false;
    clear();
    addItem(dateText(date));
}

void DateCombo::showPopup()
{
    clear();
    addItems({QStringLiteral("Today"), QStringLiteral("Tomorrow"), QStringLiteral("End of Week"),
              QStringLiteral("End of Month"), QStringLiteral("No Date"), QStringLiteral("Choose Date...")});
    // No row is current, so even the first choice counts as a pick.
    setCurrentIndex(-1);
    m_choosing = true;
    QComboBox::showPopup();
}

void DateCombo::hidePopup()
{
    QComboBox::hidePopup();
    // The choice (if any) is reported first; then the shown date returns.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_choosing) {
                m_choosing = false;
                emit closedWithoutChoice();
            }
        },
        Qt::QueuedConnection);
}

// ---- dialog ----

CItemDetailsDialog::CItemDetailsDialog(const ItemDetails &values, bool projectTree, bool projectBranch, bool noteTab,
                                       QWidget *parent) :
    QDialog(parent),
    m_values(values), m_project(projectTree), m_branch(projectBranch), m_today(QDate::currentDate())
{
    setObjectName(QStringLiteral("CItemDetailsDialog"));
    setWindowTitle(QStringLiteral("Item Details"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabDetails"));

    auto *details = new QWidget;
    details->setObjectName(QStringLiteral("pageDetails"));
    m_action = new QCheckBox(QStringLiteral("Action:"), details);
    m_action->setObjectName(QStringLiteral("chkAction"));
    // Right to left puts the check box after its "Action:" text.
    m_action->setLayoutDirection(Qt::RightToLeft);
    auto *priorityLabel = new QLabel(QStringLiteral("Priority"), details);
    m_priority = new QComboBox(details);
    m_priority->setObjectName(QStringLiteral("cboPriority"));
    m_priority->addItems({"1", "2", "3", "4", "5"});
    priorityLabel->setBuddy(m_priority);
    m_done = new QCheckBox(QStringLiteral("Done"), details);
    m_done->setObjectName(QStringLiteral("chkDone"));
    m_completion = new QComboBox(details);
    m_completion->setObjectName(QStringLiteral("cboCompletion"));
    m_completion->addItem(QStringLiteral("Not done"));
    // Eleven rows in all: index i stands for i * 10 percent, from "Not done" at 0 to "Done" at 10.
    for (int tenth = 1; tenth <= 9; ++tenth)
        m_completion->addItem(QStringLiteral("%1%").arg(tenth * 10));
    m_completion->addItem(QStringLiteral("Done"));

    auto *startLabel = new QLabel(QStringLiteral("Start Date:"), details);
    m_start = new DateCombo(details);
    m_start->setObjectName(QStringLiteral("cboStartDate"));
    startLabel->setBuddy(m_start);
    m_dueLabel = new QLabel(QStringLiteral("Due Date:"), details);
    m_due = new DateCombo(details);
    m_due->setObjectName(QStringLiteral("cboDueDate"));
    m_dueLabel->setBuddy(m_due);
    m_durationLabel = new QLabel(QStringLiteral("Duration:"), details);
    m_duration = new QLineEdit(details);
    m_duration->setObjectName(QStringLiteral("edtDuration"));
    m_duration->setValidator(new QIntValidator(0, 9999, m_duration));
    m_duration->setMaxLength(4);
    m_duration->setMaximumWidth(60);
    m_durationLabel->setBuddy(m_duration);
    m_daysLabel = new QLabel(QStringLiteral("day(s)"), details);

    auto *repeat = new QGroupBox(QStringLiteral("Repeat"), details);
    auto *typeLabel = new QLabel(QStringLiteral(" Repeat Type:  "), repeat);
    m_repeatType = new QComboBox(repeat);
    m_repeatType->setObjectName(QStringLiteral("cboRepeatType"));
    m_repeatType->addItems({QStringLiteral("None"), QStringLiteral("Daily"), QStringLiteral("Weekly"),
                            QStringLiteral("Monthly by day"), QStringLiteral("Monthly by date"),
                            QStringLiteral("Yearly")});
    typeLabel->setBuddy(m_repeatType);
    m_everyLabel = new QLabel(QStringLiteral("Every:"), repeat);
    m_every = new QLineEdit(repeat);
    m_every->setObjectName(QStringLiteral("edtEvery"));
    m_every->setValidator(new QIntValidator(1, 255, m_every));
    m_every->setMaxLength(3);
    m_every->setMaximumWidth(50);
    m_everyLabel->setBuddy(m_every);
    m_onLabel = new QLabel(QStringLiteral("on:"), repeat);
    // Index d is also the bit of repeatDays the button toggles, with Sunday at bit 0.
    const char *letters[] = {"S", "M", "T", "W", "T", "F", "S"};
    auto *dayRow = new QHBoxLayout;
    dayRow->setSpacing(2);
    dayRow->addWidget(m_onLabel);
    for (int d = 0; d < 7; ++d) {
        auto *b = new QToolButton(repeat);
        b->setObjectName(QStringLiteral("btnDay%1").arg(d));
        b->setText(QLatin1String(letters[d]));
        b->setCheckable(true);
        b->setFixedWidth(24);
        m_days[size_t(d)] = b;
        dayRow->addWidget(b);
        // Connected before the initial checks below; those only set bits already present in
        // repeatDays.
        connect(b, &QToolButton::toggled, this, [this, d](bool on) {
            m_values.repeatDays =
                static_cast<quint8>(on ? (m_values.repeatDays | (1 << d)) : (m_values.repeatDays & ~(1 << d)));
        });
    }
    dayRow->addStretch();
    m_endLabel = new QLabel(QStringLiteral("End Repeat:"), repeat);
    m_endRepeat = new DateCombo(repeat);
    m_endRepeat->setObjectName(QStringLiteral("cboEndRepeat"));
    m_endLabel->setBuddy(m_endRepeat);
    auto *repeatGrid = new QGridLayout(repeat);
    repeatGrid->addWidget(typeLabel, 0, 0);
    repeatGrid->addWidget(m_repeatType, 0, 1, 1, 2);
    repeatGrid->addWidget(m_everyLabel, 1, 0);
    repeatGrid->addWidget(m_every, 1, 1);
    repeatGrid->addLayout(dayRow, 2, 0, 1, 3);
    repeatGrid->addWidget(m_endLabel, 3, 0);
    repeatGrid->addWidget(m_endRepeat, 3, 1, 1, 2);
    repeatGrid->setColumnStretch(2, 1);

    auto *grid = new QGridLayout(details);
    grid->addWidget(m_action, 0, 0);
    grid->addWidget(priorityLabel, 0, 2, Qt::AlignRight);
    grid->addWidget(m_priority, 0, 3);
    // The Done check box and the completion list share one cell; updateStates shows only one of
    // them.
    grid->addWidget(m_done, 1, 0);
    grid->addWidget(m_completion, 1, 0, 1, 2);
    grid->addWidget(startLabel, 2, 0);
    grid->addWidget(m_start, 2, 1, 1, 3);
    grid->addWidget(m_dueLabel, 3, 0);
    grid->addWidget(m_due, 3, 1, 1, 3);
    auto *durationRow = new QHBoxLayout;
    durationRow->addWidget(m_duration);
    durationRow->addWidget(m_daysLabel);
    durationRow->addStretch();
    grid->addWidget(m_durationLabel, 4, 0);
    grid->addLayout(durationRow, 4, 1, 1, 3);
    grid->addWidget(repeat, 5, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);

    auto *notePage = new QWidget;
    notePage->setObjectName(QStringLiteral("pageNote"));
    m_note = new QPlainTextEdit(notePage);
    m_note->setObjectName(QStringLiteral("edtNote"));
    auto *noteLayout = new QVBoxLayout(notePage);
    noteLayout->addWidget(m_note);
    m_tabs->addTab(details, QStringLiteral("Details"));
    m_tabs->addTab(notePage, QStringLiteral("Note"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    // Values.
    m_priority->setCurrentIndex(std::clamp(m_values.priority, 1, 5) - 1);
    m_action->setChecked(m_values.action);
    m_done->setChecked(m_values.completion > 0);
    // Completion 45 shows row 4, "40%"; the Done box is checked for any completion above 0.
    m_completion->setCurrentIndex(std::clamp(m_values.completion / 10, 0, 10));
    m_duration->setText(QString::number(m_values.duration()));
    m_repeatType->setCurrentIndex(std::clamp(m_values.repeatType, 0, 5));
    m_every->setText(QString::number(std::max(1, m_values.repeatEvery)));
    for (int d = 0; d < 7; ++d)
        m_days[size_t(d)]->setChecked(m_values.repeatDays & (1 << d));
    m_note->setPlainText(m_values.note);
    refreshDates();

    // The remaining handlers are connected only now, so setting the initial widget values above
    // does not write back into m_values.
    connect(m_action, &QCheckBox::toggled, this, [this](bool on) {
        m_values.action = on;
        updateStates();
    });
    connect(m_done, &QCheckBox::toggled, this, [this](bool on) { m_values.completion = on ? 100 : 0; });
    connect(m_completion, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { m_values.completion = index * 10; });
    connect(m_priority, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { m_values.priority = index + 1; });
    connect(m_repeatType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_values.repeatType = index;
        updateStates();
    });
    connect(m_every, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_values.repeatEvery = std::clamp(text.toInt(), 1, 255); });
    connect(m_duration, &QLineEdit::textEdited, this, &CItemDetailsDialog::durationEdited);
    // The three date lists with their fields; each list's choices go to choose(), and a close
    // without a choice restores the shown dates.
    const std::pair<DateCombo *, DateField> combos[] = {
        {m_start, StartDate}, {m_due, DueDate}, {m_endRepeat, EndRepeat}};
    for (const auto &[combo, field] : combos) {
        // A plain copy of the binding for the lambda capture.
        const DateField f = field;
        connect(combo, &DateCombo::chosen, this, [this, f](int choice) { choose(f, Choice(choice)); });
        connect(combo, &DateCombo::closedWithoutChoice, this, &CItemDetailsDialog::refreshDates);
    }
    // Needed once here, since the action and repeat-type handlers were connected after their
    // widgets were set.
    updateStates();
    m_tabs->setCurrentIndex(noteTab ? 1 : 0);
    if (noteTab)
        m_note->setFocus();
}

ItemDetails CItemDetailsDialog::values() const
{
    ItemDetails v = m_values;
    // The note and the repeat interval are read from their editors here; the interval falls back
    // to 1 when its field is empty.
    v.note = m_note->toPlainText();
    v.repeatEvery = std::clamp(m_every->text().toInt(), 1, 255);
    return v;
}

QDate CItemDetailsDialog::dateFor(Choice choice, quint16 current)
{
    switch (choice) {
    case Today:
        return m_today;
    case Tomorrow:
        return m_today.addDays(1);
    case EndOfWeek:
        return DateChoice::endOfWeek(m_today);
    case EndOfMonth:
        return DateChoice::endOfMonth(m_today);
    case NoDate:
        return QDate();
    case ChooseDate: {
        const QDate shown = HandheldDate::toDate(current);
        // The picker opens on the field's current date, or on today when there is none.
        CChooseDateDialog dialog(shown.isValid() ? shown : m_today, this);
        if (dialog.exec() == QDialog::Accepted)
            return dialog.date();
        // Cancelling leaves the field at its current date.
        return HandheldDate::toDate(current);
    }
    }
    // Only reached for a value outside the enum; it yields no date.
    return QDate();
}

void CItemDetailsDialog::choose(DateField field, Choice choice)
{
    quint16 *target = field == StartDate ? &m_values.startDate
        : field == DueDate               ? &m_values.dueDate
                                         : &m_values.endRepeatDate;
    const QDate date = dateFor(choice, *target);
    *target = HandheldDate::fromDate(date);
    // "No Date" in any of the three lists also clears the due date.
    if (choice == NoDate)
        m_values.dueDate = HandheldDate::None;
    const bool hasStart = m_values.startDate != HandheldDate::None;
    // Raises an end repeat date that lies before the start up to the start; without a start or an
    // end repeat date nothing changes.
    auto keepEndAfterStart = [this, hasStart] {
        if (hasStart && m_values.endRepeatDate != HandheldDate::None &&
            HandheldDate::compare(m_values.endRepeatDate, m_values.startDate) < 0)
            m_values.endRepeatDate = m_values.startDate;
    };
    switch (field) {
    case StartDate:
        // Without a start there is no due date either, so the duration shows 0.
        if (!hasStart) {
            m_values.dueDate = HandheldDate::None;
            m_duration->setText(QStringLiteral("0"));
        } else {
            // The duration is kept and the due date moves: with 3 days shown and a new start of 10
            // March, the due date becomes 13 March.
            int days = m_duration->text().toInt();
            if (days < 1) {
                days = 0;
                m_duration->setText(QStringLiteral("0"));
            }
            m_values.setDuration(days);
            keepEndAfterStart();
        }
        break;
    case DueDate:
        // A due date before the start shows a duration of 0 but stays stored as chosen.
        m_duration->setText(QString::number(m_values.duration()));
        break;
    case EndRepeat:
        keepEndAfterStart();
        break;
    }
    refreshDates();
    updateStates();
}

void CItemDetailsDialog::durationEdited(const QString &text)
{
    const int days = text.toInt();
    // Values above 9999 change nothing.
    if (days > 9999)
        return;
    if (days < 0) {
        m_duration->setText(QStringLiteral("0"));
        return;
    }
    // Without a start date the duration only stays in the field; no due date is set from it.
    if (m_values.startDate != HandheldDate::None) {
        m_values.setDuration(days);
        refreshDates();
    }
}

void CItemDetailsDialog::refreshDates()
{
    m_start->showDate(m_values.startDate);
    // The due list shows "No Date" whenever there is no start, whatever dueDate holds.
    m_due->showDate(m_values.startDate == HandheldDate::None ? HandheldDate::None : m_values.dueDate);
    m_endRepeat->showDate(m_values.endRepeatDate);
}

void CItemDetailsDialog::updateStates()
{
    // Completion can be changed only for actions, and not for a branch in a project tree.
    const bool completionEnabled = m_values.action && !(m_project && m_branch);
    // Project trees use the percentage list, other trees the Done check box.
    m_done->setVisible(!m_project);
    m_completion->setVisible(m_project);
    m_done->setEnabled(completionEnabled);
    m_completion->setEnabled(completionEnabled);
    const bool hasStart = m_values.startDate != HandheldDate::None;
    // The due date and duration row is only shown for items with a start date.
    for (QWidget *w :
         {static_cast<QWidget *>(m_dueLabel), static_cast<QWidget *>(m_due), static_cast<QWidget *>(m_durationLabel),
          static_cast<QWidget *>(m_duration), static_cast<QWidget *>(m_daysLabel)})
        w->setVisible(hasStart);
    const bool repeats = m_values.repeatType != CQMTreeItem::RepeatNone;
    for (QWidget *w :
         {static_cast<QWidget *>(m_everyLabel), static_cast<QWidget *>(m_every), static_cast<QWidget *>(m_endLabel),
          static_cast<QWidget *>(m_endRepeat), static_cast<QWidget *>(m_onLabel)})
        w->setEnabled(repeats);
    // Weekday buttons appear only for weekly repeats and are usable only while a repeat type is
    // set.
    const bool weekly = m_values.repeatType == CQMTreeItem::RepeatWeekly;
    m_onLabel->setVisible(weekly);
    for (QToolButton *b : m_days) {
        b->setEnabled(repeats);
        b->setVisible(weekly);
    }
}

} // namespace quillmere
