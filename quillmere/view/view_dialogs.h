#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QCheckBox;
class QRadioButton;

namespace quillmere {

// Dialog 132 "Tree Preferences": the five switches of the tree flags.
class CTreePrefsDialog : public QDialog {
    Q_OBJECT

public:
    CTreePrefsDialog(quint16 flags, QWidget *parent = nullptr);
    // The given flags with the five switches as chosen.
    quint16 flags() const;

private:
    quint16 m_flags;
    QRadioButton *m_standard;
    QRadioButton *m_project;
    QCheckBox *m_priorities;
    QCheckBox *m_numbering;
    QCheckBox *m_dueDates;
    QCheckBox *m_actions;
};

// Dialog 155 "Choose Date": one day from a calendar.
class CChooseDateDialog : public QDialog {
    Q_OBJECT

public:
    explicit CChooseDateDialog(const QDate &initial, QWidget *parent = nullptr);
    QDate date() const;

private:
    QCalendarWidget *m_calendar;
};

} // namespace quillmere
