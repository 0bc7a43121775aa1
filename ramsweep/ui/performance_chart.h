#pragma once

#include <QWidget>

#include <cstdint>
#include <deque>
#include <functional>

namespace ramsweep {

// A scrolling line chart of the last 200 values. The owner decides the
// vertical maximum and the text of the scale labels.
class TPerformanceChart : public QWidget {
    Q_OBJECT
public:
    static constexpr std::size_t kCapacity = 200;

    explicit TPerformanceChart(QWidget *parent = nullptr);

    void addValue(std::uint64_t value);
    const std::deque<std::uint64_t> &values() const { return m_values; }
    std::uint64_t maximum() const;

    void setCaption(const QString &caption);
    void setMaximumRule(std::function<std::uint64_t(std::uint64_t largest)> rule) { m_maximumRule = std::move(rule); }
    void setLabelRule(std::function<QString(std::uint64_t value)> rule) { m_labelRule = std::move(rule); }

    QSize sizeHint() const override { return {420, 200}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::deque<std::uint64_t> m_values;
    QString m_caption;
    std::function<std::uint64_t(std::uint64_t)> m_maximumRule;
    std::function<QString(std::uint64_t)> m_labelRule;
};

} // namespace ramsweep
