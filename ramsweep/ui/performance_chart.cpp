/*
 * Draws a black chart of the latest values. The deque keeps at most kCapacity values, with the
 * newest at the back. The vertical top comes from the optional maximum rule or else from the
 * largest value, and it is floored at 1 so the scaling never divides by zero. Painting first
 * measures the five scale labels to size the left margin, then draws the grid, the labels and the
 * caption, and finally draws the value line over a translucent fill.
 */
#include "ramsweep/ui/performance_chart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ramsweep {

TPerformanceChart::TPerformanceChart(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(300, 150);
}

void TPerformanceChart::addValue(std::uint64_t value)
{
    m_values.push_back(value);
    // The oldest values are dropped from the front, so the chart keeps only the latest kCapacity
    // values.
    while (m_values.size() > kCapacity)
        m_values.pop_front();
    update();
}

std::uint64_t TPerformanceChart::maximum() const
{
    const std::uint64_t largest = m_values.empty() ? 0 : *std::max_element(m_values.begin(), m_values.end());
    if (m_maximumRule)
        return std::max<std::uint64_t>(m_maximumRule(largest), 1);
    return std::max<std::uint64_t>(largest, 1);
}

void TPerformanceChart::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TPerformanceChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const QFontMetrics metrics = p.fontMetrics();
    const std::uint64_t top = maximum();
    int labelWidth = 0;
    constexpr int kLines = 4;
    QStringList labels;
    for (int i = 0; i <= kLines; ++i) {
        // The labels mark 0, a quarter, half, three quarters and all of the top; for a top of 1000
        // they are 0, 250, 500, 750 and 1000. Without a label rule every label is empty.
        const QString label = m_labelRule ? m_labelRule(top * std::uint64_t(i) / kLines) : QString();
        labels << label;
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label));
    }
    const QRect plot = rect().adjusted(labelWidth + 8, metrics.height() + 6, -4, -4);
    // A widget too small for a plot area gets only the black background.
    if (plot.width() < 2 || plot.height() < 2)
        return;

    p.setPen(QColor(0x00, 0x60, 0x00));
    for (int i = 0; i <= kLines; ++i) {
        // Grid levels are counted from the bottom up, so level i is i/4 of the plot height above
        // the bottom edge.
        const int y = plot.bottom() - plot.height() * i / kLines;
        p.drawLine(plot.left(), y, plot.right(), y);
        p.save();
        p.setPen(Qt::lightGray);
        p.drawText(QRect(2, y - metrics.height() / 2, labelWidth + 2, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, labels[i]);
        p.restore();
    }
    for (int i = 1; i < 10; ++i) {
        const int x = plot.left() + plot.width() * i / 10;
        p.drawLine(x, plot.top(), x, plot.bottom());
    }
    p.setPen(Qt::white);
    p.drawText(QRect(0, 2, width(), metrics.height()), Qt::AlignHCenter, m_caption);

    if (m_values.empty())
        return;
    // Newest value at the right edge; each value one step of the 200 columns.
    const double step = double(plot.width()) / double(kCapacity - 1);
    QPainterPath path;
    const std::size_t n = m_values.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The newest value sits at plot.right(), and the value at i lies n-1-i steps to its left.
        // Only when all 200 values are present does the oldest reach the left edge.
        const double x = plot.right() - step * double(n - 1 - i);
        // Values above the top are held at the top line, not drawn outside the plot.
        const double ratio = std::min(1.0, double(m_values[i]) / double(top));
        const double y = plot.bottom() - ratio * plot.height();
        if (i == 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    p.setRenderHint(QPainter::Antialiasing);
    // A light fill under the line keeps it visible where it runs along a grid line.
    QPainterPath area = path;
    area.lineTo(plot.right(), plot.bottom());
    // The area is closed along the bottom, from below the newest point back to below the oldest
    // point.
    area.lineTo(plot.right() - step * double(n - 1), plot.bottom());
    area.closeSubpath();
    p.fillPath(area, QColor(0x20, 0xff, 0x20, 0x40));
    p.setPen(QPen(QColor(0x20, 0xff, 0x20), 1.5));
    p.drawPath(path);
}

} // namespace ramsweep
