#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace stockharbour {

// An update schedule shown as its text in a sunken panel, with a "..." button
// that edits it in "Edit Update Schedule". Holds the mode, value and hour
// chosen so far; nothing is stored until the owner reads them.
class ScheduleField : public QWidget {
    Q_OBJECT
public:
    // The panel and the button are named for finding them: `panelName`, `buttonName`.
    ScheduleField(int mode, int value, int hour, const QString &panelName, const QString &buttonName,
                  QWidget *parent = nullptr);

    int mode() const { return m_mode; }
    int value() const { return m_value; }
    int hour() const { return m_hour; }
    // The buddy for the field's caption.
    QPushButton *button() const { return m_button; }

private:
    void edit();

    int m_mode;
    int m_value;
    int m_hour;
    QLabel *m_panel;
    QPushButton *m_button;
};

} // namespace stockharbour
