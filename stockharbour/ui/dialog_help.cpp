/*
 * Keeps one handler in a function-local static. request forwards a dialog and help context to it
 * and does nothing while none is set; each Help button calls request when clicked.
 */
#include "stockharbour/ui/dialog_help.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace stockharbour::DialogHelp {

namespace {
Handler &handler()
{
    static Handler current;
    return current;
}
} // namespace

void setHandler(Handler next)
{
    handler() = std::move(next);
}

void request(QWidget *dialog, int context)
{
    if (handler())
        handler()(dialog, context);
}

QPushButton *addHelpButton(QDialogButtonBox *box, QWidget *dialog, int context)
{
    QPushButton *help = box->addButton(QDialogButtonBox::Help);
    help->setObjectName(QStringLiteral("btnHelp"));
    QObject::connect(help, &QPushButton::clicked, dialog, [dialog, context] { request(dialog, context); });
    return help;
}

} // namespace stockharbour::DialogHelp
