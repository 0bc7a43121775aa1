/*
 * Runs the due date dialog: a line edit holding a long date text, a drop-down button that opens
 * frmCalendar just below it, and OK, Cancel and a remove button. The calendar writes the chosen
 * date back into the box as long date text. accept() checks the box with parseDateBox before
 * closing. A caller that reads text() after OK therefore gets either a blank box or a text that
 * parses as a date.
 */
#include "leafwise/editor/frm_due_date.h"

#include "leafwise/editor/calendar_month.h"
#include "leafwise/editor/frm_calendar.h"
#include "leafwise/editor/note_properties.h"
#include "leafwise/store/date_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace leafwise {

frmDueDate::frmDueDate(const QString &noteTitle, const QString &dueDate, QWidget *parent) :
    QDialog(parent), m_box(new QLineEdit(this)), m_drop(new QToolButton(this))
{
    setObjectName(QStringLiteral("frmDueDate"));
    setWindowTitle(QStringLiteral("Due Date"));
    auto *title = new QLabel(noteTitle, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_box->setObjectName(QStringLiteral("txtDueDate"));
    // A note without a due date starts at today's date as long text, so pressing OK alone gives
    // the note one.
    m_box->setText(dueDate.isEmpty() ? longDateText(QDate::currentDate()) : dueDate);
    m_box->setMinimumWidth(240);
    m_drop->setObjectName(QStringLiteral("cmdCalendar"));
    m_drop->setArrowType(Qt::DownArrow);
    m_drop->setToolTip(QStringLiteral("Calendar"));
    auto *boxRow = new QHBoxLayout;
    boxRow->setSpacing(0);
    boxRow->addWidget(m_box, 1);
    boxRow->addWidget(m_drop);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Due Date:"), boxRow);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    auto *remove = buttons->addButton(QStringLiteral("Remove Due Date"), QDialogButtonBox::ActionRole);
    remove->setObjectName(QStringLiteral("cmdRemove"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmDueDate::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Removing empties the box and then goes through accept(), where a blank box always passes, so
    // the caller sees an empty text.
    connect(remove, &QPushButton::clicked, this, [this] {
        m_box->clear();
        accept();
    });
    connect(m_drop, &QToolButton::clicked, this, &frmDueDate::openCalendar);
    m_box->setFocus();
    // Selecting the whole text lets typing replace the prefilled date straight away.
    m_box->selectAll();
}

QString frmDueDate::text() const
{
    return m_box->text();
}

void frmDueDate::openCalendar()
{
    // The calendar is a child of the dialog, so it goes away with the dialog. It opens on the
    // month that seedOf derives from the current box text.
    auto *calendar = new frmCalendar(CalendarMonth::seedOf(m_box->text()), this);
    connect(calendar, &frmCalendar::chosen, this, [this](const QDate &date) {
        m_box->setText(longDateText(date));
        m_box->setFocus();
    });
    // mapToGlobal places the calendar's top left corner just under the box's bottom left corner,
    // in screen coordinates.
    calendar->move(m_box->mapToGlobal(QPoint(0, m_box->height())));
    calendar->show();
}

void frmDueDate::accept()
{
    // Blank text, spaces included, is accepted as no due date. Any other text must parse as
    // "today" or as a stored date; otherwise the message shows and the dialog stays open.
    if (!m_box->text().trimmed().isEmpty() && !parseDateBox(m_box->text())) {
        QMessageBox::information(this, windowTitle(), QStringLiteral("Invalid Date."));
        m_box->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace leafwise
