#pragma once

#include <QString>

#include <cstdint>

namespace ramsweep {

// The megabyte amounts every amount list offers; settings store an index.
namespace AmountTable {
constexpr int kCount = 49;

int amountMb(int index);
QString text(int index); // "16 MB"
int clampIndex(int index);
// Largest amount not above half the physical memory counted in 1000 KB units.
int defaultIndex(std::uint64_t totalBytes);
int defaultAmountMb(std::uint64_t totalBytes);
// First index among the first 48 whose amount is at least x / 1024 / 1000 + 1;
// the last of those 48 when none is.
int indexAtLeast(std::uint64_t bytes);
} // namespace AmountTable

} // namespace ramsweep
