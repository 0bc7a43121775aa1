#pragma once

#include "leafwise/editor/calendar_month.h"

#include <QDate>
#include <QWidget>

class QLabel;

namespace leafwise {

// The pop-up calendar of the date boxes: a borderless month grid with
// year and month steps and "Today". Pressing the left button on a day (or
// dragging over the grid) selects it; releasing returns it; Escape closes
// without a date.
class frmCalendar : public QWidget {
    Q_OBJECT

public:
    explicit frmCalendar(const QDate &seed, QWidget *parent = nullptr);

    QDate selected() const { return m_selected; }
    const CalendarMonth &month() const { return m_month; }
    // The grid cell of a point, or -1 outside the grid.
    int cellAt(const QPoint &at) const;
    QRect cellRect(int cell) const;
    void showMonth(const CalendarMonth &month);

signals:
    void chosen(const QDate &date);
    void dismissed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void selectAt(const QPoint &at);
    QRect gridRect() const;

    CalendarMonth m_month;
    QDate m_selected;
    QLabel *m_title;
    int m_w = 8;
    int m_h = 19;
    bool m_pressed = false;
};

} // namespace leafwise
