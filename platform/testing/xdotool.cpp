/*
 * Wraps the xdotool command for whole-program tests. xdotool runs it once with a time limit, and
 * the waiting helpers call it again and again until a window shows up or becomes active. Window
 * ids travel between them as the text xdotool prints.
 */
#include "platform/testing/xdotool.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace platform::testing {

std::optional<QString> xdotool(const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waiting again after kill reaps the killed process before the QProcess goes away.
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

std::optional<QString> waitForWindow(const QString &name, int timeoutMs, qint64 pid, const QString &except)
{
    // The name is escaped and anchored, so "Save (1)" matches only a window titled exactly that,
    // with the brackets taken literally.
    return waitForWindowMatching(QStringLiteral("^%1$").arg(QRegularExpression::escape(name)), timeoutMs, pid, except);
}

std::optional<QString> waitForWindowMatching(const QString &pattern, int timeoutMs, qint64 pid, const QString &except)
{
    QStringList search {QStringLiteral("search"), QStringLiteral("--onlyvisible")};
    if (pid != 0)
        search << QStringLiteral("--pid") << QString::number(pid);
    search << QStringLiteral("--name") << pattern;
    QElapsedTimer timer;
    timer.start();
    do {
        if (const auto ids = xdotool(search, 5000)) {
            const QStringList list = ids->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Skipping except lets a caller find a second window with the same title as one it
            // already holds.
            for (auto it = list.rbegin(); it != list.rend(); ++it) { // topmost first
                if (*it != except)
                    return *it;
            }
        }
        QThread::msleep(100);
    } while (timer.elapsed() < timeoutMs);
    return std::nullopt;
}

bool activateWindow(const QString &id, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    do {
        xdotool({QStringLiteral("windowactivate"), id}, 5000);
        for (int poll = 0; poll < 10; ++poll) {
            // getactivewindow prints a decimal id, so the id is passed through toULongLong before
            // comparing. Each activation request is followed by ten checks 50 ms apart, about half
            // a second, before it is sent again.
            if (xdotool({QStringLiteral("getactivewindow")}, 5000) == QString::number(id.toULongLong()))
                return true;
            QThread::msleep(50);
        }
    } while (timer.elapsed() < timeoutMs);
    return false;
}

} // namespace platform::testing
