/*
 * Writes time-stamped lines to the update log through append. Until a window is attached, append
 * holds each line back; after that it appends the line, trims to the limit and signals.
 */
#include "stockharbour/quotes/update_log.h"

#include "stockharbour/model/value_format.h"

namespace stockharbour {

UpdateLog::UpdateLog(QObject *parent) : QObject(parent), m_clock([] { return QDateTime::currentDateTime(); }) { }

QString UpdateLog::formatLine(const QDateTime &when, const QString &text)
{
    return ValueFormat::shortDateTimeText(when) + QStringLiteral(": ") + text;
}

void UpdateLog::write(const QString &text)
{
    append(formatLine(m_clock(), text));
}

void UpdateLog::writeEmpty()
{
    append(QString());
}

void UpdateLog::append(const QString &line)
{
    // Held lines are not trimmed; the limit applies only when moveHeldLines adds them to the log.
    if (!m_windowAttached) {
        m_held.append(line);
        return;
    }
    m_lines.append(line);
    trim();
    emit linesChanged();
}

void UpdateLog::trim()
{
    // Drops the oldest lines first: with 1003 lines, the first 3 go.
    if (m_lines.size() > kMaxLines)
        m_lines.remove(0, m_lines.size() - kMaxLines);
}

void UpdateLog::attachWindow()
{
    m_windowAttached = true;
}

void UpdateLog::moveHeldLines()
{
    if (!m_windowAttached || m_held.isEmpty())
        return;
    m_lines.append(m_held);
    m_held.clear();
    trim();
    emit linesChanged();
}

void UpdateLog::clear()
{
    m_lines.clear();
    emit linesChanged();
}

} // namespace stockharbour
