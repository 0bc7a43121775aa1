#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <functional>

namespace stockharbour {

// The update log: time-stamped lines of downloads and proxy changes. Lines
// written before the log window exists wait in a holding list; once a
// window is attached it moves them over (on its timer) and new lines go
// straight to the log, which keeps the latest 1000.
class UpdateLog : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxLines = 1000;

    explicit UpdateLog(QObject *parent = nullptr);

    // The line for a text: short date and time, ": ", the text.
    static QString formatLine(const QDateTime &when, const QString &text);

    void write(const QString &text);
    // An empty separator line.
    void writeEmpty();

    // Attached once the log window runs.
    void attachWindow();
    bool hasWindow() const { return m_windowAttached; }
    // Moves every held line into the log, in order, then applies the limit.
    void moveHeldLines();
    void clear();

    QStringList lines() const { return m_lines; }
    QStringList heldLines() const { return m_held; }

    // The clock used for time stamps; tests fix it.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

signals:
    // The log (not the holding list) changed: lines appended or dropped.
    void linesChanged();

private:
    void append(const QString &line);
    void trim();

    QStringList m_lines;
    QStringList m_held;
    bool m_windowAttached = false;
    std::function<QDateTime()> m_clock;
};

} // namespace stockharbour
