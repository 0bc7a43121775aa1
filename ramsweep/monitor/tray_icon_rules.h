#pragma once

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

namespace ramsweep {

enum class MemoryState { Green, Yellow, Red };

// Red when the critical amount is not below the available KB, yellow when
// the yellow amount is not below it, green otherwise.
MemoryState memoryState(std::uint64_t availableBytes, qint64 criticalKb, qint64 yellowKb);

// Which resource picture the tray shows, and where the number's centre sits.
struct TrayPictureChoice {
    QString name; // "ICON_GREEN", "ICON_RED_O", "ICON_WORK2", ...
    int numberCentreY = 4;
};
TrayPictureChoice trayPicture(MemoryState state, bool backgroundOn, bool working, int countdown, int idleStep,
                              bool workToggle);

// Whole available megabytes; anything longer than four digits reads "999".
QString trayNumberText(std::uint64_t availableBytes);

// Tries character heights from 4 pixels up; keeps the first whose text is
// wider than 15 or taller than 12 pixels, else 15. `measure` gives the text's
// size at a height.
int trayNumberFontHeight(const std::function<QSize(int height)> &measure);

// The arrows beside the yellow and critical amounts.
qint64 thresholdStepDown(qint64 kb, bool yellow);
qint64 thresholdStepUp(qint64 kb);

} // namespace ramsweep
