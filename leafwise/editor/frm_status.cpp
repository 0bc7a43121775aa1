/*
 * Shows the index value dialog around one editable combo box. The combo lists the stored values
 * sorted without regard to case, shows the note's value as its edit text, and has a button that
 * deletes the matching entry once confirmDelete agrees. The caller reads value() and values()
 * after the dialog closes; values() is where a newly typed value joins the list.
 */
#include "leafwise/editor/frm_status.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace leafwise {

frmStatus::frmStatus(const QString &caption, const QStringList &values, const QString &current, QWidget *parent) :
    QDialog(parent), m_combo(new QComboBox(this))
{
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(caption);
    m_combo->setObjectName(QStringLiteral("cboStatus"));
    m_combo->setEditable(true);
    // NoInsert keeps Enter from adding the typed text to the items; values() adds it instead.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setMinimumWidth(320);
    QStringList sorted = values;
    sorted.sort(Qt::CaseInsensitive);
    m_combo->addItems(sorted);
    // A value that is not in the list gives index -1, so no item is selected; the next line still
    // shows the value as text.
    m_combo->setCurrentIndex(m_combo->findText(current));
    m_combo->setEditText(current);

    auto *frame = new QGroupBox(QStringLiteral("Setting an Index Value ... "), this);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(m_combo);
    auto *remove = new QPushButton(QStringLiteral("Delete The Selected Index Value From The Master List"), frame);
    remove->setObjectName(QStringLiteral("cmdDelete"));
    // With auto-default off, the delete button never becomes the default button, so Enter in the
    // combo goes to OK.
    remove->setAutoDefault(false);
    inner->addWidget(remove);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, &frmStatus::deleteSelectedValue);
    confirmDelete = [this] {
        return QMessageBox::question(this, windowTitle(), QStringLiteral("Are you sure?"),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
}

QString frmStatus::value() const
{
    return m_combo->currentText();
}

QStringList frmStatus::values() const
{
    QStringList list;
    for (int i = 0; i < m_combo->count(); ++i)
        list.append(m_combo->itemText(i));
    const QString text = value();
    // Blank text is never added. contains() is case-sensitive, so with items "Done" and "open",
    // typing "Later" gives "Done", "Later", "open" after the re-sort, and typing "done" is added
    // beside "Done".
    if (!text.isEmpty() && !list.contains(text)) {
        list.append(text);
        list.sort(Qt::CaseInsensitive);
    }
    return list;
}

void frmStatus::deleteSelectedValue()
{
    // findText matches the whole text exactly and case-sensitively. Text that no item equals
    // leaves the list untouched without asking.
    const int index = m_combo->findText(m_combo->currentText());
    if (index < 0 || !confirmDelete())
        return;
    m_combo->removeItem(index);
    m_combo->setEditText(QString());
}

} // namespace leafwise
