/*
 * Shows the handheld users read through PalmUserList and stores the row chosen with OK as UserID.
 * The stored user index is both the initial selection and the result kept when the dialog is
 * cancelled. Each failed name lookup raises its own warning box while the list is read.
 */
#include "quillmere/handheld/palm_user_dialog.h"

#include "quillmere/handheld/handheld_settings.h"
#include "quillmere/handheld/handheld_texts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

namespace quillmere {

CPalmUserDialog::CPalmUserDialog(platform::HandheldInstallApi &api, HandheldSettings &settings, QWidget *parent) :
    QDialog(parent), m_settings(settings)
{
    setWindowTitle("Palm User List");
    setObjectName("dlgPalmUser");

    m_chosen = settings.userIndex();
    m_users = PalmUserList::read(
        api, [this] { QMessageBox::warning(this, handheld_texts::kCaption, handheld_texts::kErrorGettingUser); });

    auto *intro = new QLabel("Select the user you would like to use with Quillmere Professional.", this);
    intro->setWordWrap(true);
    m_list = new QListWidget(this);
    m_list->setObjectName("lstUsers");
    for (const PalmUserEntry &entry : m_users.entries())
        m_list->addItem(entry.name);
    // A stored index with no listed user gives -1 and leaves no row current.
    const int position = m_users.positionOf(m_chosen);
    if (position >= 0)
        m_list->setCurrentRow(position);
    // A double-click goes through the same accept check as OK.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CPalmUserDialog::accept);
    auto *note = new QLabel("The above list of users have been installed on this desktop.", this);
    note->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPalmUserDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_list);
    layout->addWidget(note);
    layout->addWidget(buttons);
    resize(360, 280);
}

void CPalmUserDialog::accept()
{
    const int row = m_list->currentRow();
    // A current row that is not selected counts as no choice, and the dialog then stays open after
    // the notice.
    if (row < 0 || !m_list->currentItem() || !m_list->currentItem()->isSelected()) {
        QMessageBox::information(this, handheld_texts::kCaption, handheld_texts::kMakeSelection);
        return;
    }
    // The library index, not the list position: names after an empty one
    // would otherwise stand for the wrong user.
    m_chosen = m_users.entries().at(row).libraryIndex;
    // UserID is written only here, on OK, so Cancel leaves the stored user unchanged.
    m_settings.setUserId(QString::number(m_chosen));
    QDialog::accept();
}

} // namespace quillmere
