#pragma once

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

namespace cradlekit::testing {

// Answers the modal windows a test provokes: every message box is recorded
// and answered with the next scripted button (OK when the script is empty);
// other modal windows go to `otherModal`.
class ModalResponder : public QObject {
    Q_OBJECT

public:
    ModalResponder();

    void script(std::initializer_list<QMessageBox::StandardButton> buttons) { m_buttons = buttons; }
    // Called with each message box just before it is answered.
    std::function<void(QMessageBox *)> onMessage;
    std::function<void(QWidget *)> otherModal;

    QStringList texts;

private:
    void poll();

    QTimer m_timer;
    std::deque<QMessageBox::StandardButton> m_buttons;
};

} // namespace cradlekit::testing
