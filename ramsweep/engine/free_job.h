#pragma once

#include "ramsweep/engine/cpu_sampler.h"
#include "ramsweep/engine/memory_status.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

namespace ramsweep {

// Progress message numbers, relative to the first user message number.
namespace FreeMessage {
constexpr int kUser = 1024;
constexpr int kJobEnded = kUser + 1; // always last, also after a failure
constexpr int kPassBegins = kUser + 2; // pass index from 0
constexpr int kCountdown = kUser + 3; // seconds left, 0 at the end
constexpr int kIdleStep = kUser + 7; // 1 at start, 2, 3 ... per sample, 0 at the end
} // namespace FreeMessage

enum class IdleMode { None = 0, Soft = 1, Hard = 2 };

struct FreeJobParams {
    int delaySeconds = 0; // 0 to 3600
    int passes = 1; // 1 to 20
    int amountMb = 1;
    bool idleDetection = false;
    int idleThreshold = 25; // percent
    int detectionSeconds = 5;
    bool freeWhenNotIdle = false;
};

// Claims and releases the memory of one pass; tests replace it to refuse.
class BlockAllocator {
public:
    virtual ~BlockAllocator() = default;
    // Nothing when the system refuses the block.
    virtual void *claim(std::size_t bytes) = 0;
    virtual void release(void *block, std::size_t bytes) = 0;
};

// Fresh anonymous pages straight from the kernel, returned to it on release.
class SystemBlockAllocator : public BlockAllocator {
public:
    void *claim(std::size_t bytes) override;
    void release(void *block, std::size_t bytes) override;
};

// What a job needs from the outside world.
struct FreeJobEnvironment {
    std::shared_ptr<MemoryStatusSource> memory;
    std::function<std::unique_ptr<CpuSampler>()> makeSampler;
    std::shared_ptr<BlockAllocator> allocator;
    std::function<void()> sleepOneSecond;
    const std::atomic<bool> *stopRequested = nullptr; // set when the program goes away
    // How often a pass gives up the time slice (see touchBlock); tests that
    // run many passes on a loaded machine turn it down.
    std::size_t writesPerYield = 0;

    // The real machine: /proc figures, mmap blocks, one-second sleeps.
    static FreeJobEnvironment system();
};

using FreeJobReport = std::function<void(int message, int param)>;

// Writes 0xCC at every 1024th byte of the block and gives up the time slice
// after every `writesPerYield` writes (0: after the writes of each memory
// page, the ones that make the system hand over a page). Stops early,
// returning false, when `stop` becomes set.
bool touchBlock(unsigned char *block, std::size_t bytes, const std::atomic<bool> *stop, std::size_t writesPerYield = 0);

// The whole job: countdown, idle detection, passes; the end message is
// always reported last, whatever failed before it.
void runFreeJob(const FreeJobParams &params, const FreeJobEnvironment &env, const FreeJobReport &report);

} // namespace ramsweep
