/*
 * Maps the refresh track bar's positions to timer intervals and their display text through one
 * fixed table of eleven steps. Every lookup clamps the position first, so any int is accepted.
 */
#include "ramsweep/monitor/refresh_interval.h"

#include <array>

namespace ramsweep::RefreshInterval {

namespace {
struct Step {
    int ms;
    const char *text;
};
constexpr std::array<Step, kPositions> kSteps {{{250, "250 ms"},
                                                {500, "500 ms"},
                                                {1000, "1 sec"},
                                                {2000, "2 sec"},
                                                {3000, "3 sec"},
                                                {5000, "5 sec"},
                                                {10000, "10 sec"},
                                                {20000, "20 sec"},
                                                {30000, "30 sec"},
                                                {45000, "45 sec"},
                                                {60000, "60 sec"}}};
} // namespace

int clampPosition(int position)
{
    // Out-of-range positions stick to the ends: -1 gives 250 ms and 20 gives 60000 ms. The default
    // position 3 gives 2000 ms, "2 sec".
    return position < 0 ? 0 : (position >= kPositions ? kPositions - 1 : position);
}

int milliseconds(int position)
{
    return kSteps[clampPosition(position)].ms;
}

QString text(int position)
{
    return QString::fromLatin1(kSteps[clampPosition(position)].text);
}

QString label(int position)
{
    // Example: position 2 reads "Refresh every 1 sec".
    return QStringLiteral("Refresh every ") + text(position);
}

} // namespace ramsweep::RefreshInterval
