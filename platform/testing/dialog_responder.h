#pragma once

#include <QElapsedTimer>
#include <QFileDialog>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>

namespace platform::testing {

// Answers the dialogs and pop-up menus a test provokes while the code under
// test sits in exec(): one queued answer per window, in order. An answer may
// name the class it waits for; it then passes over every other window, such
// as one it answered already that is still closing. Each window is answered
// at most once while it is shown. A modal window nobody expected, or one that
// stays open after its answer, is recorded, closed and reported as a test
// failure, so the test fails at once instead of hanging.
class DialogResponder : public QObject {
public:
    using Answer = std::function<void(QWidget *)>;

    DialogResponder();
    ~DialogResponder() override;

    // Answers the next modal window, whatever its class.
    DialogResponder &then(Answer answer);
    // Answers the next window of class T (a dialog or a pop-up menu); the
    // answer must close it.
    template <typename T> DialogResponder &then(std::function<void(T *)> answer)
    {
        return queue(&T::staticMetaObject, [typed = std::move(answer)](QWidget *w) { typed(qobject_cast<T *>(w)); });
    }
    // Accepts the next dialog of class T after `fill` has set it up.
    template <typename T> DialogResponder &accept(std::function<void(T *)> fill = {})
    {
        return then<T>([setUp = std::move(fill)](T *d) {
            if (setUp)
                setUp(d);
            static_cast<QDialog *>(d)->accept();
        });
    }
    // Chooses `path` (absolute, or relative to the folder shown) in the next
    // file dialog and accepts it, after `look` has seen the dialog. The path goes into the name field directly:
    // selecting a file leaves that field alone while it has focus, and focus
    // arrives whenever the window manager activates the dialog.
    DialogResponder &chooseFile(const QString &path, std::function<void(QFileDialog *)> look = {});
    // Clicks `button` in the next message box (rejects it when it has none).
    DialogResponder &press(QMessageBox::StandardButton button);
    // Rejects (closes) the next modal window.
    DialogResponder &dismiss();
    // Message boxes beyond the queued answers are answered with `button`
    // instead of being unexpected.
    void answerOtherMessagesWith(QMessageBox::StandardButton button) { m_otherMessages = button; }

    bool allAnswered() const { return m_queue.empty(); }

    // One entry per window answered, in order: its caption, and its text
    // when it is a message box (empty for other windows).
    QStringList captions;
    QStringList texts;
    // The text of each message box answered, in order.
    QStringList messages;
    // The windows closed as unexpected or stuck (each also a test failure).
    QStringList unexpected;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Queued {
        const QMetaObject *type = nullptr; // any modal window when null
        Answer answer;
    };

    DialogResponder &queue(const QMetaObject *type, Answer answer);
    void poll();
    bool answered(const QWidget *w) const;
    void respond(QWidget *w, Answer how);
    void fail(QWidget *w, const QString &why);

    QTimer m_timer;
    std::deque<Queued> m_queue;
    std::optional<QMessageBox::StandardButton> m_otherMessages;
    QList<QPointer<QWidget>> m_answered; // answered and not hidden since
    QPointer<QWidget> m_waiting; // the window open without an answer
    QElapsedTimer m_waitingSince;
};

} // namespace platform::testing
