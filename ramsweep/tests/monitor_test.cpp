/*
 * Tests the value-to-text and value-to-choice helpers behind the memory monitor. These cover
 * kilobyte text with dot separators, the window caption and tooltip, the chart maximum and axis
 * labels, the tray icon colour, number, picture and font height, threshold stepping, and the
 * refresh interval positions. Each helper takes plain values and returns plain values, so most
 * tests are tables of inputs and expected results, with no window involved.
 */
#include "ramsweep/monitor/caption_text.h"
#include "ramsweep/monitor/chart_scale.h"
#include "ramsweep/monitor/kb_text.h"
#include "ramsweep/monitor/refresh_interval.h"
#include "ramsweep/monitor/tray_icon_rules.h"

#include <gtest/gtest.h>

using namespace ramsweep;

namespace {
// Captions, chart values and tray numbers take bytes, so cases are written as multiples of this.
constexpr std::uint64_t MB = 1048576;
}

TEST(KbText, ThousandsWithDots)
{
    EXPECT_EQ(formatKb(3000), "3.000");
    EXPECT_EQ(formatKb(512000), "512.000");
    EXPECT_EQ(formatKb(1234567), "1.234.567");
    EXPECT_EQ(formatKb(500), "500");
    EXPECT_EQ(parseKb("3.000"), 3000);
    // Every dot is dropped, not only well-placed separators, so "1.2.3" reads as 123; text that is
    // not a number returns the fallback given as the second argument.
    EXPECT_EQ(parseKb("1.2.3"), 123);
    EXPECT_EQ(parseKb("abc", 7), 7);
}

TEST(CaptionText, ValueFormatsAndSuffixes)
{
    struct Case {
        std::uint64_t bytes;
        bool show;
        // Going by the rows, a nonzero second job value gives Waiting with that count and takes
        // precedence over the others. A nonzero third value gives Working with that value plus
        // one, a nonzero fourth gives Idle Detect, and all zero gives plain Working. A false first
        // value removes the suffix entirely, while hiding the figure removes only the megabytes
        // part.
        JobDisplayState job;
        const char *caption;
    } cases[] = {
        {std::uint64_t(123.45 * MB), true, {}, "123.5 MB - Ramsweep Pro"},
        {std::uint64_t(12.345 * MB), true, {}, "12.35 MB - Ramsweep Pro"},
        {std::uint64_t(1.2344 * MB), true, {}, "1.234 MB - Ramsweep Pro"},
        {std::uint64_t(99.9996 * MB), true, {}, "100.0 MB - Ramsweep Pro"},
        {400 * MB, false, {}, "Ramsweep Pro"},
        {400 * MB, true, {true, 5, 0, 0}, "400.0 MB - Ramsweep Pro - Waiting (5)"},
        {400 * MB, true, {true, 0, 1, 0}, "400.0 MB - Ramsweep Pro - Working (2)"},
        {400 * MB, true, {true, 0, 0, 3}, "400.0 MB - Ramsweep Pro - Idle Detect (3)"},
        {400 * MB, true, {true, 0, 0, 0}, "400.0 MB - Ramsweep Pro - Working"},
        {400 * MB, false, {true, 2, 4, 3}, "Ramsweep Pro - Waiting (2)"},
        {400 * MB, true, {false, 5, 1, 1}, "400.0 MB - Ramsweep Pro"},
    };
    // Figures keep four significant digits: 123.45 shows one decimal, 12.345 two and 1.2344 three,
    // while 99.9996 rounds up to 100.0 and keeps one decimal.
    for (const Case &c : cases)
        EXPECT_EQ(captionText(c.bytes, c.show, c.job), c.caption);
    EXPECT_EQ(toolTipText(std::uint64_t(12.345 * MB)), "12.35 MB");
}

TEST(ChartScale, MaximumAndLabels)
{
    // The maximum never falls below 1 MB and rounds up: 1 MB plus one byte becomes 2 MB, 5 MB
    // becomes 6 MB and just over 6 MB becomes 8 MB.
    EXPECT_EQ(chartMaximum(0), MB);
    EXPECT_EQ(chartMaximum(MB), MB);
    EXPECT_EQ(chartMaximum(MB + 1), 2 * MB);
    EXPECT_EQ(chartMaximum(2 * MB), 2 * MB);
    EXPECT_EQ(chartMaximum(5 * MB), 6 * MB);
    EXPECT_EQ(chartMaximum(6 * MB + 1), 8 * MB);
    struct Case {
        std::uint64_t value;
        const char *label;
    } cases[] = {{2 * MB, "2 MB"},    {7 * MB + 5, "7 MB"}, {1800000, "1.5 MB"}, {1560576, "1.5 MB"},
                 {1560575, "1 MB"},   {MB, "1 MB"},         {768000, "0.75 MB"}, {512000, "0.5 MB"},
                 {511999, "0.25 MB"}, {256000, "0.25 MB"},  {255999, "0 MB"},    {0, "0 MB"}};
    // From 2 MB up, labels round down to whole megabytes (7 MB plus 5 bytes reads "7 MB"). Below
    // that they fall to fixed steps at the byte boundaries listed: 1560576 reads 1.5 MB, one byte
    // less reads 1 MB, 512000 reads 0.5 MB and 255999 reads 0 MB.
    for (const Case &c : cases)
        EXPECT_EQ(chartScaleLabel(c.value), c.label) << c.value;
}

TEST(TrayIconRules, ColourAndNumber)
{
    // Memory is in bytes but both thresholds are in kilobytes: 2048 KB lies between 500 and 3000
    // and is Yellow, and a value equal to a threshold takes the worse colour.
    EXPECT_EQ(memoryState(400 * MB, 500, 3000), MemoryState::Green);
    EXPECT_EQ(memoryState(2048 * 1024, 500, 3000), MemoryState::Yellow);
    EXPECT_EQ(memoryState(450 * 1024, 500, 3000), MemoryState::Red);
    EXPECT_EQ(memoryState(500 * 1024, 500, 3000), MemoryState::Red) << "equal is not below";
    EXPECT_EQ(memoryState(3000 * 1024, 500, 3000), MemoryState::Yellow);
    // The number is whole megabytes rounded down, so 450 KB shows 0; above 9999 it shows 999
    // rather than five digits.
    EXPECT_EQ(trayNumberText(400 * MB), "400");
    EXPECT_EQ(trayNumberText(450 * 1024), "0");
    EXPECT_EQ(trayNumberText(9999 * MB), "9999");
    EXPECT_EQ(trayNumberText(12000 * MB), "999");
}

TEST(TrayIconRules, PictureChoice)
{
    struct Case {
        MemoryState state;
        bool background, working;
        int countdown, idleStep;
        bool toggle;
        const char *name;
        int centre;
    } cases[] = {
        {MemoryState::Green, true, false, 0, 0, false, "ICON_GREEN", 4},
        {MemoryState::Yellow, true, false, 0, 0, false, "ICON_YELLOW", 4},
        {MemoryState::Red, false, false, 0, 0, false, "ICON_RED_O", 4},
        {MemoryState::Green, false, false, 0, 0, true, "ICON_GREEN_O", 4},
        {MemoryState::Yellow, true, true, 5, 0, false, "ICON_YELLOW", 4},
        {MemoryState::Green, true, true, 0, 0, false, "ICON_WORK", 12},
        {MemoryState::Green, true, true, 0, 0, true, "ICON_WORK2", 12},
        {MemoryState::Red, true, true, 0, 3, false, "ICON_IDLE", 12},
    };
    // In these rows, the colour icon gets its _O form when background is false or toggle is true.
    // While working, a running countdown keeps the colour icon; otherwise the toggle switches
    // between two work icons and a nonzero idle step gives the idle icon. Only the work and idle
    // icons move the number centre from 4 to 12.
    for (const Case &c : cases) {
        const TrayPictureChoice choice =
            trayPicture(c.state, c.background, c.working, c.countdown, c.idleStep, c.toggle);
        EXPECT_EQ(choice.name, c.name);
        EXPECT_EQ(choice.numberCentreY, c.centre) << c.name;
    }
}

TEST(TrayIconRules, FontHeightIsTheFirstThatExceeds)
{
    // Text grows one pixel wide and high per pixel of height.
    EXPECT_EQ(trayNumberFontHeight([](int h) { return QSize(h + 2, h); }), 13);
    // The expected heights fit the first h where the width passes 14 or the height passes 12: 2h
    // first passes 14 at h = 8, and h - 1 first passes 12 at h = 14. When no height up to 14
    // qualifies, 15 comes back.
    EXPECT_EQ(trayNumberFontHeight([](int h) { return QSize(2 * h, h); }), 8);
    EXPECT_EQ(trayNumberFontHeight([](int h) { return QSize(3, h - 1); }), 14);
    EXPECT_EQ(trayNumberFontHeight([](int) { return QSize(3, 3); }), 15) << "none exceeds";
}

TEST(TrayIconRules, ThresholdStepping)
{
    struct Case {
        qint64 from;
        qint64 down, downCritical, up;
    } cases[] = {
        {60000, 58000, 58000, 62000}, {50001, 48001, 48001, 52001}, {50000, 49000, 49000, 52000},
        {10001, 9001, 9001, 11000},   {10000, 9900, 9900, 11000},   {12345, 11345, 11345, 13000},
        {9999, 9899, 9899, 10099},    {600, 500, 500, 700},         {500, 500, 400, 600},
        {300, 300, 200, 400},         {200, 200, 200, 300},         {512000, 510000, 510000, 512000},
    };
    // Step sizes depend on direction. Going down, the step is 100 up to 10000, 1000 up to 50000
    // and 2000 above (10000 gives 9900, 50000 gives 49000). Going up, the step is 100 below 10000,
    // 1000 from 10000 and 2000 from 50000 (9999 gives 10099). With true, nothing at or below 500
    // moves down; with false the floor is 200. Stepping up stops at 512000.
    for (const Case &c : cases) {
        EXPECT_EQ(thresholdStepDown(c.from, true), c.down) << c.from;
        EXPECT_EQ(thresholdStepDown(c.from, false), c.downCritical) << c.from;
        EXPECT_EQ(thresholdStepUp(c.from), c.up) << c.from;
    }
}

TEST(RefreshInterval, ElevenPositions)
{
    EXPECT_EQ(RefreshInterval::milliseconds(0), 250);
    EXPECT_EQ(RefreshInterval::label(3), "Refresh every 2 sec");
    EXPECT_EQ(RefreshInterval::label(10), "Refresh every 60 sec");
    // A position past the last one, such as 42, gives the last position's 60 seconds.
    EXPECT_EQ(RefreshInterval::milliseconds(42), 60000);
}
