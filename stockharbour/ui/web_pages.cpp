/*
 * Opens addresses through the platform shell and turns a typed search text into a lookup page.
 */
#include "stockharbour/ui/web_pages.h"

#include "stockharbour/ui/dlg_text_input.h"
#include "platform/core/shell.h"

#include <QApplication>
#include <QCursor>

namespace stockharbour::WebPages {

bool open(const QString &address)
{
    const QString target = WebLinks::normalizeAddress(address);
    if (target.isEmpty())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = platform::Shell::open(target);
    QApplication::restoreOverrideCursor();
    return opened;
}

WebLinks::Hosts &hosts()
{
    // A function-local static: one Hosts object, made on first call and shared by every caller, so
    // changes made through the returned reference reach later link addresses.
    static WebLinks::Hosts current;
    return current;
}

bool symbolLookup(QWidget *parent)
{
    QString text;
    if (!TdlgTextInput::ask(
            parent, QStringLiteral("Ticker Symbol Lookup"),
            QStringLiteral("Enter any part of the company name, mutual fund, market index, or corporate bond:"), text))
        return false;
    // The result of open() is not passed on; true only means the question was answered.
    open(WebLinks::lookupAddress(text, hosts()));
    return true;
}

} // namespace stockharbour::WebPages
