#pragma once

#include "leafwise/ui/frm_site_title.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

// Answers the modal dialogs a command opens, one queued answer per dialog,
// and keeps the texts of the message boxes it saw. A dialog nobody expected
// is recorded and closed, so a test fails instead of hanging.
class ModalAnswers : public QObject {
public:
    using Answer = std::function<bool(QWidget *)>;

    ModalAnswers()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::poll);
        m_timer.start();
    }

    ModalAnswers &then(Answer answer)
    {
        m_queue.push_back(std::move(answer));
        return *this;
    }
    ModalAnswers &yes() { return then(button(QMessageBox::Yes)); }
    ModalAnswers &no() { return then(button(QMessageBox::No)); }
    ModalAnswers &ok() { return then(button(QMessageBox::Ok)); }
    ModalAnswers &title(const QString &text)
    {
        return then([text](QWidget *w) {
            auto *dialog = qobject_cast<leafwise::frmSiteTitle *>(w);
            if (!dialog)
                return w->close();
            dialog->titleBox()->setText(text);
            dialog->accept();
            return true;
        });
    }
    ModalAnswers &cancel()
    {
        return then([](QWidget *w) { return w->close(); });
    }

    bool allAnswered() const { return m_queue.empty(); }
    QStringList texts;
    QStringList captions;
    QStringList unexpected;

private:
    static Answer button(QMessageBox::StandardButton which)
    {
        return [which](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (box && box->button(which))
                box->button(which)->click();
            else
                w->close();
            return true;
        };
    }

    void poll()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        for (const QPointer<QWidget> &seen : m_seen) {
            if (seen == w)
                return; // answered already, still open (or open again)
        }
        m_seen.append(QPointer<QWidget>(w));
        QString text;
        if (auto *box = qobject_cast<QMessageBox *>(w))
            text = box->text();
        texts << text;
        captions << w->windowTitle();
        if (m_queue.empty()) {
            unexpected << w->windowTitle() + QStringLiteral(": ") + text;
            QTimer::singleShot(0, w, [w] { w->close(); });
            return;
        }
        Answer answer = std::move(m_queue.front());
        m_queue.pop_front();
        QPointer<QWidget> guard(w);
        QTimer::singleShot(0, w, [guard, answer] {
            if (guard)
                answer(guard);
        });
    }

    QTimer m_timer;
    std::deque<Answer> m_queue;
    QList<QPointer<QWidget>> m_seen;
};
