#pragma once

#include <QString>

#include <cstdint>

namespace ramsweep {

// The chart's vertical maximum for its largest value, in bytes.
std::uint64_t chartMaximum(std::uint64_t largestValue);
// The text of a scale label at `value` bytes.
QString chartScaleLabel(std::uint64_t value);

} // namespace ramsweep
