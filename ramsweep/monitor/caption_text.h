#pragma once

#include <QString>

#include <cstdint>

namespace ramsweep {

// The job figures the caption shows while a job runs.
struct JobDisplayState {
    bool working = false;
    int countdown = 0; // seconds left
    int pass = 0; // pass index from 0
    int idleStep = 0;
};

// Available megabytes to the nearest thousandth: "123.4", "12.34", "1.234".
QString megabyteText(std::uint64_t availableBytes);
// "123.4 MB - Ramsweep Pro - Working (2)" and its shorter forms.
QString captionText(std::uint64_t availableBytes, bool showValue, const JobDisplayState &job);
// The tray icon's tool-tip: the value and " MB".
QString toolTipText(std::uint64_t availableBytes);

} // namespace ramsweep
