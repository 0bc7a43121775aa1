/*
 * Edits the Free and Run list in a dialog with two stacked pages: a list page with Add, Change and
 * Remove, and an edit page for one entry's amount, program and menu text. The list and registry
 * store are held by reference and must outlive the dialog, which deletes itself on close. Add and
 * Change fill the edit page and record the edited row in m_editing. OK writes the entry into the
 * list, and both OK and Cancel return to the list page. That page is rebuilt from the list each
 * time it is shown, and the saved entry is selected by its text.
 */
#include "ramsweep/ui/frm_manage_entries.h"

#include "platform/core/registry_store.h"
#include "ramsweep/engine/amount_table.h"
#include "ramsweep/freeandrun/free_and_run_list.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ramsweep {

namespace {
// Tooltip of the program field while no program is chosen. Once one is chosen, the tooltip holds
// its full path instead.
const QString kProgramHint = QStringLiteral("Please select the program to run using the \"Browse\" button");

// Bold heading three points larger than the default font, given an object name so it can be found.
QLabel *heading(const QString &text, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setPointSize(bold.pointSize() + 3);
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QPushButton *button(const QString &text, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

// Modal information box that returns when the user closes it.
void showHelp(QWidget *parent)
{
    QMessageBox::information(parent, QStringLiteral("Ramsweep Help"),
                             QStringLiteral("Each entry of the Free and Run menu frees the chosen amount of "
                                            "memory and then starts its program. Add an entry, change the "
                                            "selected one or remove it; the menu text is what the tray menu shows."));
}
} // namespace

// The preselected amount for new entries is the window's amount index, clamped into the table's
// range so the combo index is always valid.
TfrmManageEntries::TfrmManageEntries(TFreeAndRunList &list, const platform::RegistryStore &store,
                                     int selectedAmountIndex, QWidget *parent) :
    QDialog(parent),
    m_list(list), m_store(store), m_defaultAmount(AmountTable::clampIndex(selectedAmountIndex))
{
    setObjectName("frmManageEntries");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Manage Entries in Free and Run Menu"));
    m_stack = new QStackedWidget;
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(m_stack);
    m_stack->addWidget(buildListPage());
    m_stack->addWidget(buildEditPage());
    // Starts on the list page with no row selected, which leaves Change and Remove disabled.
    showList(-1);
}

// The entries with Add, Change and Remove.
QWidget *TfrmManageEntries::buildListPage()
{
    auto *listPage = new QWidget;
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(heading(QStringLiteral("Free and Run Menu"), "lblListTitle"));
    lstEntries = new QListWidget;
    lstEntries->setObjectName("lstEntries");
    listLayout->addWidget(lstEntries);
    listLayout->addWidget(new QLabel(QStringLiteral("What would you like to do?")));
    auto *add = button(QStringLiteral("&Add an Entry >>"), "btnAdd");
    btnChange = button(QStringLiteral("&Change this Entry >>"), "btnChange");
    btnRemove = button(QStringLiteral("&Remove This Entry"), "btnRemove");
    auto *actions = new QHBoxLayout;
    actions->addWidget(add);
    actions->addWidget(btnChange);
    actions->addWidget(btnRemove);
    listLayout->addLayout(actions);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    auto *help = button(QStringLiteral("&Help"), "btnHelp");
    auto *close = button(QStringLiteral("Close"), "btnClose");
    closeRow->addWidget(help);
    closeRow->addWidget(close);
    listLayout->addLayout(closeRow);
    // Change and Remove are enabled only while a row is selected.
    connect(lstEntries, &QListWidget::currentRowChanged, this, &TfrmManageEntries::updateButtons);
    connect(add, &QPushButton::clicked, this, [this] { showEdit(false); });
    connect(btnChange, &QPushButton::clicked, this, [this] { showEdit(true); });
    connect(btnRemove, &QPushButton::clicked, this, &TfrmManageEntries::removeEntry);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this); });
    return listPage;
}

// One entry's amount, program and menu text.
QWidget *TfrmManageEntries::buildEditPage()
{
    auto *editPage = new QWidget;
    auto *editLayout = new QVBoxLayout(editPage);
    lblEditTitle = heading({}, "lblEditTitle");
    editLayout->addWidget(lblEditTitle);
    auto *intro = new QLabel(QStringLiteral("Specify the amount of RAM to free-up, the program to run and the text "
                                            "to display in the Free and Run menu. "));
    intro->setWordWrap(true);
    editLayout->addWidget(intro);
    cmbAmount = new QComboBox;
    cmbAmount->setObjectName("cmbAmount");
    for (int i = 0; i < AmountTable::kCount; ++i)
        cmbAmount->addItem(AmountTable::text(i));
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(new QLabel(QStringLiteral("Free up")));
    amountRow->addWidget(cmbAmount);
    amountRow->addStretch();
    editLayout->addLayout(amountRow);
    editLayout->addWidget(new QLabel(QStringLiteral("Program to run")));
    edtProgram = new QLineEdit;
    edtProgram->setObjectName("edtProgram");
    edtProgram->setReadOnly(true);
    auto *browseButton = button(QStringLiteral("&Browse"), "btnBrowse");
    auto *programRow = new QHBoxLayout;
    programRow->addWidget(edtProgram);
    programRow->addWidget(browseButton);
    editLayout->addLayout(programRow);
    editLayout->addWidget(new QLabel(QStringLiteral("Text to display in Free and Run menu")));
    edtText = new QLineEdit;
    edtText->setObjectName("edtText");
    editLayout->addWidget(edtText);
    btnOK = button(QStringLiteral("OK"), "btnOK");
    auto *cancel = button(QStringLiteral("Cancel"), "btnCancel");
    auto *help2 = button(QStringLiteral("&Help"), "btnHelpEdit");
    auto *okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(btnOK);
    okRow->addWidget(cancel);
    okRow->addWidget(help2);
    editLayout->addLayout(okRow);
    connect(help2, &QPushButton::clicked, this, [this] { showHelp(this); });
    connect(browseButton, &QPushButton::clicked, this, &TfrmManageEntries::browse);
    // Changing the amount proposes the menu text again, replacing any typed text. showEdit blocks
    // this signal while it fills the page.
    connect(cmbAmount, &QComboBox::currentIndexChanged, this, &TfrmManageEntries::propose);
    connect(edtText, &QLineEdit::textChanged, this, &TfrmManageEntries::updateButtons);
    connect(btnOK, &QPushButton::clicked, this, &TfrmManageEntries::accept);
    // Cancel drops the edit page's state and rebuilds the list, keeping the current row.
    connect(cancel, &QPushButton::clicked, this, [this] { showList(lstEntries->currentRow()); });
    return editPage;
}

void TfrmManageEntries::showList(int select)
{
    // Rebuilt from the list every time, so entries added elsewhere show up here. A select of -1
    // clears the selection.
    lstEntries->clear();
    for (const TFreeAndRunObject &entry : m_list.entries())
        lstEntries->addItem(entry.menuText);
    lstEntries->setCurrentRow(select);
    m_stack->setCurrentIndex(0);
    updateButtons();
}

void TfrmManageEntries::showEdit(bool change)
{
    const int row = lstEntries->currentRow();
    // Change needs a valid row. Add always goes ahead.
    if (change && (row < 0 || row >= m_list.size()))
        return;
    // -1 marks an add, and accept() uses it to choose between add and replace.
    m_editing = change ? row : -1;
    lblEditTitle->setText(change ? QStringLiteral("Change Entry in the Free and Run Menu")
                                 : QStringLiteral("Add an Entry to the Free and Run Menu"));
    // Blocked so that setting the amount does not run propose() and overwrite the entry's stored
    // text.
    const QSignalBlocker blockAmount(cmbAmount);
    if (change) {
        const TFreeAndRunObject &entry = m_list.at(row);
        cmbAmount->setCurrentIndex(entry.amountIndex);
        m_program = entry.programPath;
        edtProgram->setText(QFileInfo(m_program).completeBaseName());
        edtProgram->setToolTip(m_program);
        edtText->setText(entry.menuText);
    } else {
        cmbAmount->setCurrentIndex(m_defaultAmount);
        m_program.clear();
        edtProgram->clear();
        edtProgram->setToolTip(kProgramHint);
        edtText->clear();
    }
    m_stack->setCurrentIndex(1);
    updateButtons();
}

QString TfrmManageEntries::browseFolder() const
{
    // Once a program is chosen, the dialog opens at its path.
    if (!m_program.isEmpty())
        return m_program;
    // Looks for a Start Menu folder in the store's shell folders key. A missing key or value, or a
    // path that is not a folder, falls through to the fixed default.
    const platform::RegistryKey shell =
        m_store.openKey(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"));
    const QString startMenu =
        shell.isValid() ? shell.readString(QStringLiteral("Start Menu")).value_or(QString()) : QString();
    if (!startMenu.isEmpty() && QFileInfo(startMenu).isDir())
        return startMenu;
    // Programs live in the system's program folder here.
    return QStringLiteral("/usr/bin");
}

void TfrmManageEntries::browse()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Choose the Program to Run"), browseFolder(),
                                     QStringLiteral("Any File (*)"), nullptr, QFileDialog::DontResolveSymlinks);
    if (!path.isEmpty())
        chooseProgram(path);
}

bool TfrmManageEntries::chooseProgram(const QString &path)
{
    // A missing path returns false and leaves the program and both texts unchanged.
    if (!QFileInfo::exists(path))
        return false;
    // Stored as an absolute path, so running the entry later does not depend on the working
    // directory.
    m_program = QFileInfo(path).absoluteFilePath();
    edtProgram->setText(QFileInfo(m_program).completeBaseName());
    edtProgram->setToolTip(m_program);
    propose();
    return true;
}

void TfrmManageEntries::propose()
{
    // With no program there is nothing to name, so the text stays as typed.
    if (!m_program.isEmpty())
        edtText->setText(
            TFreeAndRunList::proposedMenuText(QFileInfo(m_program).completeBaseName(), cmbAmount->currentIndex()));
    updateButtons();
}

void TfrmManageEntries::updateButtons()
{
    const bool selected = lstEntries->currentRow() >= 0;
    btnChange->setEnabled(selected);
    btnRemove->setEnabled(selected);
    // OK needs a chosen program and a menu text that is not blank once trimmed.
    btnOK->setEnabled(!m_program.isEmpty() && !edtText->text().trimmed().isEmpty());
}

void TfrmManageEntries::accept()
{
    // Does nothing unless the edit page is showing and OK is enabled, so an incomplete entry is
    // never saved.
    if (m_stack->currentIndex() != 1 || !btnOK->isEnabled())
        return;
    const TFreeAndRunObject entry {edtText->text(), m_program, cmbAmount->currentIndex()};
    if (m_editing >= 0)
        m_list.replace(m_editing, entry);
    else
        m_list.add(entry);
    m_editing = -1;
    // The list can reorder entries, so the new row is found by the saved text. For example,
    // renaming Alpha to zed moves it from row 0 to row 1.
    showList(m_list.indexOfText(entry.menuText));
}

void TfrmManageEntries::removeEntry()
{
    const int row = lstEntries->currentRow();
    if (row < 0)
        return;
    m_list.remove(row);
    // Selects the last remaining row. On an emptied list this is -1, which clears the selection.
    showList(m_list.size() - 1);
}

} // namespace ramsweep
