#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;
class QSpinBox;

namespace stockharbour {

class TPortfolio;

// "Edit Update Schedule": manual, every n minutes, hours or days (the last
// after a chosen hour). Gives back the mode, value and hour.
class TdlgSchedule : public QDialog {
    Q_OBJECT
public:
    TdlgSchedule(int mode, int value, int hour, QWidget *parent = nullptr);
    // 0 manual, 1 minutes, 2 hours, 3 days.
    int mode() const;
    // 0 for manual.
    int value() const;
    // The hour for days, -1 for "Any hour" and the other modes.
    int hour() const;
    // Stores the three values into a portfolio's (or the index list's) schedule.
    void applyTo(TPortfolio &list) const;

private:
    void updateEnabled();

    QRadioButton *m_manual;
    QRadioButton *m_minutes;
    QRadioButton *m_hours;
    QRadioButton *m_days;
    QSpinBox *m_minuteValue;
    QSpinBox *m_hourValue;
    QSpinBox *m_dayValue;
    QComboBox *m_after;
};

} // namespace stockharbour
