/*
 * Polls every 20 ms for the active modal window. A message box is tagged with an "answered"
 * property so that later polls skip it. Its text is recorded and onMessage is called, then it is
 * answered with the next scripted button, or with OK once the script runs out. Any other modal
 * window is passed once to otherModal.
 */
#include "modal_responder.h"

#include <QAbstractButton>
#include <QApplication>

namespace cradlekit::testing {

ModalResponder::ModalResponder()
{
    connect(&m_timer, &QTimer::timeout, this, &ModalResponder::poll);
    m_timer.start(20);
}

void ModalResponder::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A modal window that is not yet visible is left for a later poll.
    if (!modal || !modal->isVisible())
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        if (box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        texts << box->text();
        if (onMessage)
            onMessage(box);
        QMessageBox::StandardButton button = QMessageBox::Ok;
        if (!m_buttons.empty()) {
            button = m_buttons.front();
            m_buttons.pop_front();
        }
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->reject();
    } else if (otherModal && !modal->property("answered").toBool()) {
        modal->setProperty("answered", true);
        otherModal(modal);
    }
}

} // namespace cradlekit::testing
