/*
 * Builds a fixed table of megabyte amounts in rising steps at compile time and maps indices, byte
 * counts and memory sizes onto it. Settings store indices, and every lookup passes through
 * clampIndex, so any stored integer picks a valid entry.
 */
#include "ramsweep/engine/amount_table.h"

#include <array>

namespace ramsweep::AmountTable {

namespace {
// The entries are 1 and 2, then 15 from 4 to 32, 12 from 40 to 128, 12 from 160 to 512 and 8 from
// 576 to 1024: 49 in all, which matches kCount.
constexpr std::array<int, kCount> buildTable()
{
    std::array<int, kCount> t {};
    int n = 0;
    t[n++] = 1;
    t[n++] = 2;
    for (int v = 4; v <= 32; v += 2)
        t[n++] = v;
    for (int v = 40; v <= 128; v += 8)
        t[n++] = v;
    for (int v = 160; v <= 512; v += 32)
        t[n++] = v;
    for (int v = 576; v <= 1024; v += 64)
        t[n++] = v;
    return t;
}
constexpr std::array<int, kCount> kTable = buildTable();
static_assert(kTable[kCount - 1] == 1024, "amount table must end at 1024 MB");
} // namespace

int clampIndex(int index)
{
    // A negative index becomes 0 and anything from 49 up becomes 48.
    return index < 0 ? 0 : (index >= kCount ? kCount - 1 : index);
}

int amountMb(int index)
{
    return kTable[clampIndex(index)];
}

QString text(int index)
{
    return QString::number(amountMb(index)) + QStringLiteral(" MB");
}

int defaultIndex(std::uint64_t totalBytes)
{
    // For 1 GiB (1073741824 bytes), half is 1073741824 / 1024 / 1000 / 2 = 524, so the best entry
    // is 512 MB at index 40.
    const std::uint64_t half = totalBytes / 1024 / 1000 / 2;
    int best = 0;
    for (int i = 0; i < kCount; ++i) {
        if (static_cast<std::uint64_t>(kTable[i]) <= half)
            best = i;
    }
    return best;
}

int defaultAmountMb(std::uint64_t totalBytes)
{
    return kTable[defaultIndex(totalBytes)];
}

int indexAtLeast(std::uint64_t bytes)
{
    // For 100000000 bytes, wanted is 97656 / 1000 + 1 = 98. Entry 96 is too small, so index 25
    // (104 MB) is returned.
    const std::uint64_t wanted = bytes / 1024 / 1000 + 1;
    // The scan stops before the last entry, so this function never returns index 48 (1024 MB).
    for (int i = 0; i < kCount - 1; ++i) {
        if (static_cast<std::uint64_t>(kTable[i]) >= wanted)
            return i;
    }
    // Larger machines get the largest of those entries; index 0 (1 MB) would
    // turn every memory-scaled default into the smallest amount.
    return kCount - 2;
}

} // namespace ramsweep::AmountTable
