/*
 * Builds the Program Not Found dialog shown when a Free and Run entry's program is missing: a bold
 * heading, a wrapped explanation and a default OK button that accepts. The dialog deletes itself
 * when closed, so its owner must not use the pointer after closing. The object names let callers
 * and tests find the dialog and its button.
 */
#include "ramsweep/ui/frm_error_run.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ramsweep {

TfrmErrorRun::TfrmErrorRun(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmErrorRun");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Program Not Found"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Free And Run"));
    QFont bold = heading->font();
    bold.setPointSize(bold.pointSize() + 4);
    bold.setBold(true);
    heading->setFont(bold);
    auto *text = new QLabel(QStringLiteral("The program you are trying to run was not found. Please choose "
                                           "\"Manage Entries\" to specify the correct location for the program."));
    text->setWordWrap(true);
    text->setMinimumWidth(320);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

} // namespace ramsweep
