/*
 * Builds the standard dialog buttons and side buttons, and runs a model change so that an
 * exception becomes an error box and a rejected dialog instead of escaping.
 */
#include "stockharbour/ui/dialog_parts.h"

#include "stockharbour/ui/dialog_help.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include <exception>

namespace stockharbour::DialogParts {

QPushButton *addOkCancelHelp(QDialog *dialog, QBoxLayout *layout, int helpContext, Qt::Orientation orientation)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, orientation, dialog);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    DialogHelp::addHelpButton(buttons, dialog, helpContext);
    layout->addWidget(buttons);
    // accept() and reject() are virtual: each dialog's own checks run.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return ok;
}

QPushButton *addSideButton(QWidget *parent, QBoxLayout *side, const QString &text, const char *name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Not an auto-default button, so Enter goes to the dialog's default button instead.
    button->setAutoDefault(false);
    side->addWidget(button);
    return button;
}

void applyChange(QDialog *dialog, const std::function<void()> &change)
{
    // Called from the dialogs' own accept(): the base class closes them.
    try {
        // The change runs before the dialog closes, so a throw keeps the dialog open until the
        // message is dismissed.
        change();
    } catch (const std::exception &fault) {
        QMessageBox::critical(dialog, QStringLiteral("Error!"), QString::fromLocal8Bit(fault.what()));
        // The qualified calls skip the overrides. A dialog's accept() override calls applyChange,
        // so going through it again would repeat the change.
        dialog->QDialog::reject();
        return;
    }
    dialog->QDialog::accept();
}

} // namespace stockharbour::DialogParts
