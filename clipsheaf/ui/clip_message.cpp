/*
 * Routes every message box through show. show asks the installed handler when one is set and
 * otherwise runs a modal QMessageBox. info, error, ask and confirmDeletion only fill in a Request
 * for it.
 */
#include "clipsheaf/ui/clip_message.h"

#include "clipsheaf/model/messages.h"

namespace clipsheaf::ClipMessage {

namespace {
// A function-local static, so the handler is built on first use and setHandler works before any
// box has been shown.
Handler &handler()
{
    static Handler h;
    return h;
}
} // namespace

void setHandler(Handler h)
{
    handler() = std::move(h);
}

QMessageBox::StandardButton show(QWidget *parent, const Request &request)
{
    // With a handler set, no box is built and the parent is ignored; the handler's answer is
    // returned as the button pressed.
    if (handler())
        return handler()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

void info(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, {QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok});
}

void error(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, {QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok});
}

QMessageBox::StandardButton ask(QWidget *parent, const QString &title, const QString &text,
                                QMessageBox::StandardButtons buttons)
{
    // Yes is the default button whichever set of buttons is shown.
    return show(parent, {QMessageBox::Question, title, text, buttons, QMessageBox::Yes});
}

bool confirmDeletion(QWidget *parent)
{
    return ask(parent, QString::fromLatin1(msg::kTitleConfirmation), QString::fromLatin1(msg::kConfirmDeletion)) ==
        QMessageBox::Yes;
}

} // namespace clipsheaf::ClipMessage
