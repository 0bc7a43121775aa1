#include "dialog_responder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace platform::testing {

namespace {
// How long a window may stay open with nothing to answer it (or after its
// answer) before it counts as stuck. Generous: a loaded machine is slow.
constexpr qint64 kStuckAfterMs = 3000;

void closeWindow(QWidget *w)
{
    if (auto *dialog = qobject_cast<QDialog *>(w))
        dialog->reject();
    else
        w->close();
}
} // namespace

DialogResponder::DialogResponder()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &DialogResponder::poll);
    m_timer.start();
}

DialogResponder::~DialogResponder()
{
    for (const QPointer<QWidget> &w : std::as_const(m_answered)) {
        if (w)
            w->removeEventFilter(this);
    }
}

DialogResponder &DialogResponder::then(Answer answer)
{
    return queue(nullptr, std::move(answer));
}

DialogResponder &DialogResponder::press(QMessageBox::StandardButton button)
{
    return then<QMessageBox>([button](QMessageBox *box) {
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->reject();
    });
}

DialogResponder &DialogResponder::chooseFile(const QString &path, std::function<void(QFileDialog *)> look)
{
    return then<QFileDialog>([path, see = std::move(look)](QFileDialog *d) {
        if (see)
            see(d);
        if (auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        else
            d->selectFile(path);
        static_cast<QDialog *>(d)->accept(); // protected in QFileDialog
    });
}

DialogResponder &DialogResponder::dismiss()
{
    return then(closeWindow);
}

DialogResponder &DialogResponder::queue(const QMetaObject *type, Answer answer)
{
    m_queue.push_back({type, std::move(answer)});
    return *this;
}

bool DialogResponder::answered(const QWidget *w) const
{
    for (const QPointer<QWidget> &seen : m_answered) {
        if (seen == w)
            return true;
    }
    return false;
}

bool DialogResponder::eventFilter(QObject *watched, QEvent *event)
{
    // Once hidden, a window may be shown again and answered again.
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        m_answered.removeAll(QPointer<QWidget>(static_cast<QWidget *>(watched)));
        watched->removeEventFilter(this);
    }
    return QObject::eventFilter(watched, event);
}

void DialogResponder::poll()
{
    QWidget *popup = QApplication::activePopupWidget();
    QWidget *modal = QApplication::activeModalWidget();
    auto fresh = [this](QWidget *w) { return w && w->isVisible() && !answered(w); };

    if (!m_queue.empty()) {
        const QMetaObject *type = m_queue.front().type;
        for (QWidget *w : {popup, modal}) {
            if (fresh(w) && (type ? type->cast(w) != nullptr : w == modal)) {
                Answer how = std::move(m_queue.front().answer);
                m_queue.pop_front();
                respond(w, std::move(how));
                return;
            }
        }
    }
    if (fresh(modal) && m_otherMessages && qobject_cast<QMessageBox *>(modal)) {
        respond(modal, [button = *m_otherMessages](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (QAbstractButton *b = box->button(button))
                b->click();
            else
                box->reject();
        });
        return;
    }

    // Nothing to answer the open window: wait a little (the program may
    // close it itself, or it is still closing after its answer). Pop-ups
    // count only once answered: others (a completer's list) pass.
    QWidget *shown = popup && popup->isVisible() && answered(popup) ? popup : modal;
    if (!shown || !shown->isVisible()) {
        m_waiting = nullptr;
        return;
    }
    if (m_waiting != shown) {
        m_waiting = shown;
        m_waitingSince.start();
        return;
    }
    if (m_waitingSince.elapsed() < kStuckAfterMs)
        return;
    m_waiting = nullptr;
    fail(shown, answered(shown) ? QStringLiteral("still open after its answer") : QStringLiteral("not expected"));
}

void DialogResponder::respond(QWidget *w, Answer how)
{
    m_answered.append(QPointer<QWidget>(w));
    w->installEventFilter(this);
    const auto *box = qobject_cast<QMessageBox *>(w);
    texts << (box ? box->text() : QString());
    captions << w->windowTitle();
    if (box)
        messages << box->text();
    // Answered from the event loop, not from this poll: an answer that opens
    // a further dialog blocks in its exec(), and this timer must keep firing.
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, this, [guard, reply = std::move(how)] {
        if (guard)
            reply(guard);
    });
}

void DialogResponder::fail(QWidget *w, const QString &why)
{
    const auto *box = qobject_cast<QMessageBox *>(w);
    const QString seen = QStringLiteral("%1 \"%2\"%3: %4")
                             .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle(),
                                  box ? QStringLiteral(" (") + box->text() + u')' : QString(), why);
    unexpected << seen;
    ADD_FAILURE() << "dialog " << seen.toStdString();
    if (!answered(w)) {
        m_answered.append(QPointer<QWidget>(w));
        w->installEventFilter(this);
    }
    QPointer<QWidget> guard(w);
    QTimer::singleShot(0, this, [guard] {
        if (guard)
            closeWindow(guard);
    });
}

} // namespace platform::testing
