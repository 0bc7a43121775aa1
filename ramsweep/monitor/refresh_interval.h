#pragma once

#include <QString>

namespace ramsweep {

// The refresh track bar's eleven positions.
namespace RefreshInterval {
constexpr int kPositions = 11;
constexpr int kDefaultPosition = 3;
int milliseconds(int position);
QString text(int position); // "2 sec"
QString label(int position); // "Refresh every 2 sec"
int clampPosition(int position);
} // namespace RefreshInterval

} // namespace ramsweep
