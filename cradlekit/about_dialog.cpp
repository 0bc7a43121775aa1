/*
 * Builds the About box: the program icon at 32 pixels beside the version text, with an OK button
 * that accepts. The object names let the widgets be found by name.
 */
#include "cradlekit/about_dialog.h"

#include "cradlekit/program_icon.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cradlekit {

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("About cradlekit");
    setObjectName("dlgAbout");

    auto *icon = new QLabel(this);
    icon->setPixmap(programIcon().pixmap(32, 32));
    auto *text = new QLabel("cradlekit Version 1.0", this);
    text->setObjectName("lblVersion");
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    row->addWidget(text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Fixed at its natural size but at least 260 pixels wide, so it cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}

} // namespace cradlekit
