#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace stockharbour {

// Asks for one line of text under a word-wrapped prompt; OK only while the
// text is not empty.
class TdlgTextInput : public QDialog {
    Q_OBJECT
public:
    TdlgTextInput(const QString &caption, const QString &prompt, const QString &value, QWidget *parent = nullptr);
    QString text() const;
    QLineEdit *edit() const { return m_edit; }
    QPushButton *okButton() const { return m_ok; }

    // Shows the dialog; on OK puts the entered text into `value`.
    static bool ask(QWidget *parent, const QString &caption, const QString &prompt, QString &value);

private:
    QLabel *m_prompt;
    QLineEdit *m_edit;
    QPushButton *m_ok;
};

} // namespace stockharbour
