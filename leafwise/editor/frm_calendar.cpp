/*
 * A frameless pop-up for picking a day. CalendarMonth supplies the grid, and every size is derived
 * from the font's "M" width, so cellRect and cellAt agree with what paintEvent draws. The arrow
 * buttons change only the shown month, while Today also selects today's date. Clicks and drags
 * move the selection, and releasing emits chosen and closes. Escape or a click outside emits
 * dismissed and closes.
 */
#include "leafwise/editor/frm_calendar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace leafwise {

frmCalendar::frmCalendar(const QDate &seed, QWidget *parent) :
    QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_month(seed.year(), seed.month()), m_selected(seed),
    m_title(new QLabel(this))
{
    setObjectName(QStringLiteral("frmCalendar"));
    // Closing deletes the widget, so callers must not keep the pointer once chosen or dismissed
    // has been emitted.
    setAttribute(Qt::WA_DeleteOnClose);
    // The sizes follow the font: w from the width of "M", h = 2.4 w.
    m_w = int(std::lround(0.9 * fontMetrics().horizontalAdvance(QLatin1Char('M'))));
    m_h = int(std::lround(2.4 * m_w));
    setFixedSize(int(15.25 * m_w) + 20, int(6.75 * m_h) + 50);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(m_w / 2, 2, m_w / 2, 0);
    layout->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(1);
    const auto step = [this, row](const QString &text, const char *name, const std::function<void()> &run) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedHeight(m_h);
        // The two-character arrows get a fixed width of 2 * m_w, and Today takes the remaining
        // width.
        if (text.size() <= 2)
            button->setFixedWidth(2 * m_w);
        connect(button, &QPushButton::clicked, this, run);
        row->addWidget(button);
    };
    step(QStringLiteral("<<"), "cmdYearBack", [this] { showMonth(m_month.addYears(-1)); });
    step(QStringLiteral("<"), "cmdMonthBack", [this] { showMonth(m_month.addMonths(-1)); });
    // Today moves the selection as well as the shown month.
    step(QStringLiteral("Today"), "cmdToday", [this] {
        m_selected = QDate::currentDate();
        showMonth(CalendarMonth(m_selected.year(), m_selected.month()));
    });
    step(QStringLiteral(">"), "cmdMonthForward", [this] { showMonth(m_month.addMonths(1)); });
    step(QStringLiteral(">>"), "cmdYearForward", [this] { showMonth(m_month.addYears(1)); });
    layout->addLayout(row);
    m_title->setObjectName(QStringLiteral("lblMonth"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFixedHeight(int(0.75 * m_h));
    layout->addWidget(m_title);
    layout->addStretch(1);
    showMonth(m_month);
}

void frmCalendar::showMonth(const CalendarMonth &month)
{
    m_month = month;
    m_title->setText(m_month.title());
    update();
}

QRect frmCalendar::gridRect() const
{
    // With m_w 9 and m_h 22, the grid starts at (4, 49) and is 146 by 138, below the buttons and
    // the month title.
    return QRect(m_w / 2, int(2.25 * m_h), 14 * m_w + 20, 4 * m_h + 50);
}

QRect frmCalendar::cellRect(int cell) const
{
    const QRect grid = gridRect();
    const int header = m_h / 2 + 4;
    const int rows = m_month.weekRows();
    // The day-name strip has a fixed height and the week rows share the rest. With a 138-high grid
    // the strip is 15, and five rows get 24 each. Integer division leaves a few pixels unused at
    // the bottom and the right.
    const int rowHeight = (grid.height() - header) / rows;
    const int columnWidth = grid.width() / 7;
    return QRect(grid.left() + (cell % 7) * columnWidth, grid.top() + header + (cell / 7) * rowHeight, columnWidth,
                 rowHeight);
}

int frmCalendar::cellAt(const QPoint &at) const
{
    // Points on the day-name strip, in the margins or in the leftover pixels belong to no cell and
    // give -1.
    for (int cell = 0; cell < m_month.weekRows() * 7; ++cell) {
        if (cellRect(cell).contains(at))
            return cell;
    }
    return -1;
}

void frmCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(Qt::darkGray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect grid = gridRect();
    static const QString names = QStringLiteral("SuMoTuWeThFrSa");
    const int columnWidth = grid.width() / 7;
    painter.setPen(palette().color(QPalette::WindowText));
    for (int c = 0; c < 7; ++c)
        painter.drawText(QRect(grid.left() + c * columnWidth, grid.top(), columnWidth, m_h / 2 + 4), Qt::AlignCenter,
                         names.mid(c * 2, 2));
    const QDate today = QDate::currentDate();
    for (int cell = 0; cell < m_month.weekRows() * 7; ++cell) {
        const QRect r = cellRect(cell).adjusted(1, 1, -1, -1);
        const int day = m_month.dayAt(cell / 7, cell % 7);
        const bool selected = day && m_selected == QDate(m_month.year(), m_month.month(), day);
        painter.setPen(Qt::gray);
        painter.drawRect(r);
        // Dark top and left edges with light right and bottom edges make the selected cell look
        // pressed in.
        if (selected) {
            painter.setPen(Qt::black);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(Qt::white);
            painter.drawLine(r.topRight(), r.bottomRight());
            painter.drawLine(r.bottomLeft(), r.bottomRight());
        }
        if (!day)
            continue;
        const bool isToday = today == QDate(m_month.year(), m_month.month(), day);
        QFont f = font();
        f.setBold(isToday);
        painter.setFont(f);
        painter.setPen(isToday ? Qt::red : Qt::black);
        painter.drawText(r, Qt::AlignCenter, QString::number(day));
    }
}

void frmCalendar::selectAt(const QPoint &at)
{
    const int cell = cellAt(at);
    if (cell < 0)
        return;
    const int day = m_month.dayAt(cell / 7, cell % 7);
    if (!day)
        return;
    m_selected = QDate(m_month.year(), m_month.month(), day);
    update();
}

void frmCalendar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A pop-up also receives presses outside its own area, and such a press dismisses it.
    if (!rect().contains(event->position().toPoint())) {
        emit dismissed();
        close();
        return;
    }
    // A release counts only if the press began on a grid cell, so presses beside the grid do not
    // emit the current selection.
    m_pressed = cellAt(event->position().toPoint()) >= 0;
    selectAt(event->position().toPoint());
}

void frmCalendar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed)
        selectAt(event->position().toPoint());
}

void frmCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    // An invalid seed gives year 0 and month 0, which are clamped to January of year 100. Nothing
    // is emitted until a day has been selected.
    if (m_selected.isValid()) {
        emit chosen(m_selected);
        close();
    }
}

void frmCalendar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit dismissed();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace leafwise
