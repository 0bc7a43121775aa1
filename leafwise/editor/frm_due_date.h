#pragma once

#include <QDialog>

class QLineEdit;
class QToolButton;

namespace leafwise {

// The due date dialog: the note's title and the date box "Due Date:"
// (today's date when the note has none) with its drop-down calendar. OK
// refuses a text that is no date ("Invalid Date."); "Remove Due Date"
// empties the box and acts as OK.
class frmDueDate : public QDialog {
    Q_OBJECT

public:
    frmDueDate(const QString &noteTitle, const QString &dueDate, QWidget *parent = nullptr);

    QString text() const;
    QLineEdit *dateBox() const { return m_box; }
    void openCalendar();
    void accept() override;

private:
    QLineEdit *m_box;
    QToolButton *m_drop;
};

} // namespace leafwise
