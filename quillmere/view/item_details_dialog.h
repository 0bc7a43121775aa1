#pragma once

#include "quillmere/view/item_details.h"

#include <QComboBox>
#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace quillmere {

// A date list of the details dialog: shows one date (or "No Date"); when
// dropped down it offers the date choices instead.
class DateCombo : public QComboBox {
    Q_OBJECT

public:
    explicit DateCombo(QWidget *parent = nullptr);
    void showDate(quint16 date);
    void showPopup() override;
    void hidePopup() override;

signals:
    void chosen(int choice);
    // The list closed; the date shown is to be put back.
    void closedWithoutChoice();

private:
    bool m_choosing = false;
};

// Dialog 140 "Item Details": every attribute of an item and its note. It
// edits a copy of the values; the caller writes them to the items on OK.
class CItemDetailsDialog : public QDialog {
    Q_OBJECT

public:
    enum Choice { Today, Tomorrow, EndOfWeek, EndOfMonth, NoDate, ChooseDate };
    enum DateField { StartDate, DueDate, EndRepeat };

    CItemDetailsDialog(const ItemDetails &values, bool projectTree, bool projectBranch, bool noteTab,
                       QWidget *parent = nullptr);

    ItemDetails values() const;
    // A choice of a date list, as made by the user.
    void choose(DateField field, Choice choice);
    // The day that "Today" means (tests fix it).
    void setToday(const QDate &today) { m_today = today; }

private:
    void refreshDates();
    void updateStates();
    void durationEdited(const QString &text);
    QDate dateFor(Choice choice, quint16 current);

    ItemDetails m_values;
    bool m_project;
    bool m_branch;
    QDate m_today;
    QTabWidget *m_tabs;
    QCheckBox *m_action;
    QComboBox *m_priority;
    QCheckBox *m_done;
    QComboBox *m_completion;
    DateCombo *m_start;
    QLabel *m_dueLabel;
    DateCombo *m_due;
    QLabel *m_durationLabel;
    QLineEdit *m_duration;
    QLabel *m_daysLabel;
    QComboBox *m_repeatType;
    QLabel *m_everyLabel;
    QLineEdit *m_every;
    QLabel *m_onLabel;
    std::array<QToolButton *, 7> m_days {};
    QLabel *m_endLabel;
    DateCombo *m_endRepeat;
    QPlainTextEdit *m_note;
};

} // namespace quillmere
