#pragma once

#include <QDialog>

class QLineEdit;

namespace stockharbour {

// "Stockharbour Calculator": a small four-function calculator beside the
// stock dialogs; its result is not fed back anywhere.
class TfrmCalculator : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalculator(QWidget *parent = nullptr);
    QLineEdit *display() const { return m_display; }
    // Presses one key: digits, ".", "+", "-", "*", "/", "=", "C".
    void press(const QString &key);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyPending();

    QLineEdit *m_display;
    double m_accumulator = 0;
    QString m_pending;
    bool m_fresh = true;
};

} // namespace stockharbour
