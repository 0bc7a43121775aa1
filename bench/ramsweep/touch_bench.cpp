// One pass's touch of a fresh 256 MB block against a plain memset of a fresh
// block of the same size. Page faults dominate both; the yield after every
// kilobyte is what the pass adds on top.
#include "ramsweep/engine/free_job.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr std::size_t kBlock = 256u * 1048576u;

void reportRate(benchmark::State &state)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kBlock));
}

// The pass as the job runs it: claim, touch every 1024th byte with a yield, release.
void BM_PassTouch(benchmark::State &state)
{
    ramsweep::SystemBlockAllocator allocator;
    for (auto _ : state) {
        void *block = allocator.claim(kBlock);
        if (!block) {
            state.SkipWithError("block refused");
            return;
        }
        ramsweep::touchBlock(static_cast<unsigned char *>(block), kBlock, nullptr);
        allocator.release(block, kBlock);
    }
    reportRate(state);
}

// The yield after every single write, for comparison with the per-page yield.
void BM_PassYieldEveryWrite(benchmark::State &state)
{
    ramsweep::SystemBlockAllocator allocator;
    for (auto _ : state) {
        void *block = allocator.claim(kBlock);
        if (!block) {
            state.SkipWithError("block refused");
            return;
        }
        ramsweep::touchBlock(static_cast<unsigned char *>(block), kBlock, nullptr, 1);
        allocator.release(block, kBlock);
    }
    reportRate(state);
}

// The same writes without the yield, to show what the yield costs.
void BM_TouchWithoutYield(benchmark::State &state)
{
    ramsweep::SystemBlockAllocator allocator;
    for (auto _ : state) {
        auto *block = static_cast<unsigned char *>(allocator.claim(kBlock));
        if (!block) {
            state.SkipWithError("block refused");
            return;
        }
        volatile unsigned char *p = block;
        for (std::size_t offset = 0; offset < kBlock; offset += 1024)
            p[offset] = 0xCC;
        allocator.release(block, kBlock);
    }
    reportRate(state);
}

void BM_Memset(benchmark::State &state)
{
    ramsweep::SystemBlockAllocator allocator;
    for (auto _ : state) {
        void *block = allocator.claim(kBlock);
        if (!block) {
            state.SkipWithError("block refused");
            return;
        }
        std::memset(block, 0xCC, kBlock);
        benchmark::DoNotOptimize(block);
        benchmark::ClobberMemory();
        allocator.release(block, kBlock);
    }
    reportRate(state);
}

} // namespace

BENCHMARK(BM_PassTouch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PassYieldEveryWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TouchWithoutYield)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Memset)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
