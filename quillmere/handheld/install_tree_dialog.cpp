#include "quillmere/handheld/install_tree_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

// Builds the question asked before queueing a saved tree: two labels over an Install / Don't
// Install button box, whose accepted and rejected signals close the dialog through accept or
// reject.
CInstallTreeDialog::CInstallTreeDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Install Tree On Handheld?");
    setObjectName("dlgInstallTree");

    auto *first = new QLabel("This tree can be automatically installed on your handheld.", this);
    auto *second = new QLabel("Click the \"Install\" button to have the Tree automatically installed on your "
                              "handheld next time you do a HotSync.",
                              this);
    // Only the long second line wraps, and it stays readable at the 380-pixel minimum width.
    second->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *install = buttons->addButton("Install", QDialogButtonBox::AcceptRole);
    install->setObjectName("btnInstall");
    // Install is the default button, so Enter accepts the dialog.
    install->setDefault(true);
    QPushButton *dont = buttons->addButton("Don't Install", QDialogButtonBox::RejectRole);
    dont->setObjectName("btnDontInstall");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

} // namespace quillmere
