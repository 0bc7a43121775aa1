/*
 * Decides the tray icon's colour state, its picture name and number placement, the number's text
 * and font height, and how the arrow buttons step the yellow and critical amounts. memoryState's
 * result feeds trayPicture, which lets job activity take precedence over the colour.
 */
#include "ramsweep/monitor/tray_icon_rules.h"

#include "ramsweep/engine/memory_status.h"

namespace ramsweep {

MemoryState memoryState(std::uint64_t availableBytes, qint64 criticalKb, qint64 yellowKb)
{
    const qint64 availableKb = qint64(kilobytes(availableBytes));
    // Critical is tested first and with >=, so an available amount equal to it reads red, and red
    // wins when both thresholds cover it.
    if (criticalKb >= availableKb)
        return MemoryState::Red;
    if (yellowKb >= availableKb)
        return MemoryState::Yellow;
    return MemoryState::Green;
}

TrayPictureChoice trayPicture(MemoryState state, bool backgroundOn, bool working, int countdown, int idleStep,
                              bool workToggle)
{
    // While working, idle detection shows first, then the work pictures once the countdown is
    // over. A working job still counting down falls through to the colour picture.
    if (working && idleStep > 0)
        return {QStringLiteral("ICON_IDLE"), 12};
    if (working && countdown <= 0)
        return {workToggle ? QStringLiteral("ICON_WORK2") : QStringLiteral("ICON_WORK"), 12};
    QString name;
    switch (state) {
    case MemoryState::Green:
        name = QStringLiteral("ICON_GREEN");
        break;
    case MemoryState::Yellow:
        name = QStringLiteral("ICON_YELLOW");
        break;
    case MemoryState::Red:
        name = QStringLiteral("ICON_RED");
        break;
    }
    // Colour pictures get the "_O" suffix when the background option is off, for example
    // "ICON_RED_O".
    if (!backgroundOn)
        name += QStringLiteral("_O");
    return {name, 4};
}

QString trayNumberText(std::uint64_t availableBytes)
{
    const QString text = QString::number(wholeMegabytes(availableBytes));
    // Up to four digits are kept, so 2048 shows as it is and 12345 reads "999".
    return text.size() > 4 ? QStringLiteral("999") : text;
}

int trayNumberFontHeight(const std::function<QSize(int height)> &measure)
{
    for (int height = 4; height <= 15; ++height) {
        const QSize size = measure(height);
        if (size.width() > 15 || size.height() > 12)
            return height;
    }
    return 15;
}

qint64 thresholdStepDown(qint64 kb, bool yellow)
{
    // Step sizes shrink with the amount: 60000 goes to 58000, 20000 to 19000 and 5000 to 4900. At
    // or below 500 for yellow, or 200 for critical, the amount stays.
    if (kb >= 50001)
        return kb - 2000;
    if (kb > 10000)
        return kb - 1000;
    if (kb > (yellow ? 500 : 200))
        return kb - 100;
    return kb;
}

qint64 thresholdStepUp(qint64 kb)
{
    if (kb >= 512000)
        return kb;
    if (kb >= 50000)
        return kb + 2000;
    if (kb < 10000)
        return kb + 100;
    // From 10000 to 49999 the amount rounds up to the next thousand, so both 12345 and 12000
    // become 13000.
    return (kb / 1000 + 1) * 1000;
}

} // namespace ramsweep
