#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;

namespace leafwise {

// The index value dialog: a sorted list of the stored index values, the
// note's value shown in it. OK returns the combo text and the list (the
// new value added); the delete button removes a value from the list.
class frmStatus : public QDialog {
    Q_OBJECT

public:
    frmStatus(const QString &caption, const QStringList &values, const QString &current, QWidget *parent = nullptr);

    QString value() const;
    QStringList values() const; // in list order, the value added when new
    QComboBox *combo() const { return m_combo; }
    void deleteSelectedValue();

    // Asks for confirmation before a value leaves the list; replaced by tests.
    std::function<bool()> confirmDelete;

private:
    QComboBox *m_combo;
};

} // namespace leafwise
