/*
 * A modal dialog that edits one title in a single line box with OK and Cancel. accept() refuses a
 * title that is empty or all spaces, and the static ask() runs the dialog and returns the text
 * only when it was accepted.
 */
#include "leafwise/ui/frm_site_title.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace leafwise {

namespace {
// The tree record counts a title in three digits.
constexpr int kLongestTitle = 999;
} // namespace

frmSiteTitle::frmSiteTitle(const QString &caption, const QString &title, int maxLength, QWidget *parent) :
    QDialog(parent), m_title(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmSiteTitle"));
    setWindowTitle(caption);
    m_title->setObjectName(QStringLiteral("txtSiteTitle"));
    // A maxLength of zero or below falls back to 999. For example, a maxLength of 40 stops typing
    // at 40 characters.
    m_title->setMaxLength(maxLength > 0 ? maxLength : kLongestTitle);
    m_title->setText(title);
    m_title->setCursorPosition(int(m_title->text().size()));
    m_title->setMinimumWidth(360);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(buttons);
}

QString frmSiteTitle::title() const
{
    return m_title->text();
}

void frmSiteTitle::accept()
{
    // A title such as "   " counts as empty, so the dialog stays open and the focus goes back to
    // the box. An accepted title is returned untrimmed.
    if (m_title->text().trimmed().isEmpty()) {
        QMessageBox::information(this, windowTitle(), QStringLiteral("Title must be supplied."));
        m_title->setFocus();
        return;
    }
    QDialog::accept();
}

QString frmSiteTitle::ask(QWidget *parent, const QString &caption, const QString &title, bool *ok, int maxLength)
{
    frmSiteTitle dialog(caption, title, maxLength, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // ok may be null. On Cancel it is set to false and ask() returns an empty QString.
    if (ok)
        *ok = accepted;
    return accepted ? dialog.title() : QString();
}

} // namespace leafwise
