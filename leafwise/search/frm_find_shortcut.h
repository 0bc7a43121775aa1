#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace leafwise {

// The small dialogs of the two search shortcuts: "Find By Index" asks for
// an index value (frmFindIndex), "Find Due Date" for a number of days
// (frmFindDueDate); either can make the value the user's default.
class frmFindShortcut : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Index, DueDate };

    frmFindShortcut(Kind kind, const QString &caption, const QString &prefill, const QStringList &choices = {},
                    QWidget *parent = nullptr);

    QString value() const;
    bool makeDefault() const;

    QComboBox *indexBox() const { return m_index; }
    QLineEdit *daysBox() const { return m_days; }
    QCheckBox *defaultBox() const { return m_default; }

private:
    Kind m_kind;
    QComboBox *m_index = nullptr;
    QLineEdit *m_days = nullptr;
    QCheckBox *m_default = nullptr;
};

} // namespace leafwise
