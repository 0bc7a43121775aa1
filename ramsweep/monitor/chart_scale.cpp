/*
 * Picks the chart's vertical scale and the text of its scale labels, all in bytes with 1048576
 * bytes to the megabyte.
 */
#include "ramsweep/monitor/chart_scale.h"

namespace ramsweep {

namespace {
constexpr std::uint64_t kMb = 1048576;
constexpr std::uint64_t kTwoMb = 2 * kMb;
} // namespace

std::uint64_t chartMaximum(std::uint64_t largestValue)
{
    // Up to 1 MB the scale stays at 1 MB, and from there up to 2 MB it is 2 MB. Above 2 MB it
    // rounds up to the next multiple of 2 MB, so 5 MB gives 6 MB.
    if (largestValue <= kMb)
        return kMb;
    if (largestValue > kTwoMb)
        return (largestValue + kTwoMb - 1) / kTwoMb * kTwoMb;
    return kTwoMb;
}

QString chartScaleLabel(std::uint64_t value)
{
    // From 2 MB up the label is whole megabytes, truncated: 3.9 MB reads "3 MB".
    if (value >= kTwoMb)
        return QString::number(value / kMb) + QStringLiteral(" MB");
    if (value >= 1560576)
        return QStringLiteral("1.5 MB");
    if (value >= kMb)
        return QStringLiteral("1 MB");
    if (value >= 768000)
        return QStringLiteral("0.75 MB");
    if (value >= 512000)
        return QStringLiteral("0.5 MB");
    if (value < 256000)
        return QStringLiteral("0 MB");
    return QStringLiteral("0.25 MB");
}

} // namespace ramsweep
