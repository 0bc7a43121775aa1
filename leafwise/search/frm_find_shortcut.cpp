/*
 * Serves two small search dialogs in one class, chosen by Kind: Index shows an editable combo of
 * index values, and the other kind shows a number-of-days field. Find refuses an empty value with
 * a message for the kind and otherwise accepts. After acceptance the caller reads value() for the
 * entry and makeDefault() for the checkbox.
 */
#include "leafwise/search/frm_find_shortcut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace leafwise {

frmFindShortcut::frmFindShortcut(Kind kind, const QString &caption, const QString &prefill, const QStringList &choices,
                                 QWidget *parent) :
    QDialog(parent),
    m_kind(kind)
{
    // Any kind other than Index gives the due-date form, so only one of m_index and m_days is ever
    // created.
    const bool index = kind == Kind::Index;
    setObjectName(index ? QStringLiteral("frmFindIndex") : QStringLiteral("frmFindDueDate"));
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(index ? QStringLiteral("Find By Index") : QStringLiteral("Find Due Date"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto *label = new QLabel(index ? QStringLiteral("Find notes whose &Index Value contains:")
                                   : QStringLiteral("Find notes due within the next &number of days:"),
                             this);
    layout->addWidget(label);
    if (index) {
        m_index = new QComboBox(this);
        m_index->setObjectName(QStringLiteral("cboIndex"));
        m_index->setEditable(true);
        m_index->setInsertPolicy(QComboBox::NoInsert);
        m_index->addItems(choices);
        // The prefill goes in as edit text, so it need not be one of the choices.
        m_index->setEditText(prefill);
        label->setBuddy(m_index);
        layout->addWidget(m_index);
    } else {
        m_days = new QLineEdit(prefill, this);
        m_days->setObjectName(QStringLiteral("txtDays"));
        // Typing is held to whole numbers up to 36500; the validator is parented to the field and
        // goes with it.
        m_days->setValidator(new QIntValidator(0, 36500, m_days));
        label->setBuddy(m_days);
        layout->addWidget(m_days);
    }
    m_default = new QCheckBox(index ? QStringLiteral("&Set This Index Value as my Default.")
                                    : QStringLiteral("&Set This Value as my Default."),
                              this);
    m_default->setObjectName(QStringLiteral("chkDefault"));
    layout->addWidget(m_default);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *find = buttons->addButton(QStringLiteral("&Find"), QDialogButtonBox::AcceptRole);
    find->setObjectName(QStringLiteral("cmdFind"));
    find->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(buttons);
    connect(find, &QPushButton::clicked, this, [this] {
        // Only emptiness is checked here; the number itself is read later by the caller.
        if (value().isEmpty()) {
            QMessageBox::information(this, windowTitle(),
                                     m_kind == Kind::Index ? QStringLiteral("Index Value must be supplied.")
                                                           : QStringLiteral("Number of Days Value must be supplied."));
            return;
        }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmFindShortcut::value() const
{
    // The days text is trimmed (" 7 " gives "7"), while an index value is returned as typed.
    return m_index ? m_index->currentText() : m_days->text().trimmed();
}

bool frmFindShortcut::makeDefault() const
{
    return m_default->isChecked();
}

} // namespace leafwise
