#pragma once

#include "ramsweep/engine/free_job.h"

#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace ramsweep::testing {

// Memory figures handed out in order; the last one repeats.
class ScriptedMemory : public MemoryStatusSource {
public:
    explicit ScriptedMemory(std::vector<std::uint64_t> availableMb, std::uint64_t totalMb = 1024) :
        m_available(availableMb.begin(), availableMb.end()), m_totalMb(totalMb)
    {
    }
    MemoryStatus read() override
    {
        std::lock_guard lock(m_mutex);
        const std::uint64_t mb = m_available.front();
        if (m_available.size() > 1)
            m_available.pop_front();
        ++m_reads;
        return {mb * 1048576, m_totalMb * 1048576};
    }
    int reads() const { return m_reads; }

private:
    std::mutex m_mutex;
    std::deque<std::uint64_t> m_available;
    std::uint64_t m_totalMb;
    int m_reads = 0;
};

class FixedSampler : public CpuSampler {
public:
    explicit FixedSampler(int usage) : m_usage(usage) { }
    void start() override { }
    int sample() override { return m_usage; }
    void stop() override { }

private:
    int m_usage;
};

// Counts claims; refuses every claim when told to.
class CountingAllocator : public BlockAllocator {
public:
    explicit CountingAllocator(bool refuse = false) : m_refuse(refuse) { }
    void *claim(std::size_t bytes) override
    {
        ++claims;
        lastBytes = bytes;
        return m_refuse ? nullptr : m_system.claim(bytes);
    }
    void release(void *block, std::size_t bytes) override { m_system.release(block, bytes); }
    int claims = 0;
    std::size_t lastBytes = 0;

private:
    bool m_refuse;
    SystemBlockAllocator m_system;
};

// Passes in tests touch their pages without handing the processor on after
// each one, which on a loaded machine would stretch a test run to minutes.
constexpr std::size_t kRarelyYield = std::size_t(1) << 20;

inline FreeJobEnvironment fakeEnvironment(std::shared_ptr<MemoryStatusSource> memory,
                                          std::shared_ptr<BlockAllocator> allocator, int cpuUsage = 100)
{
    FreeJobEnvironment env;
    env.memory = std::move(memory);
    env.allocator = std::move(allocator);
    env.makeSampler = [cpuUsage] { return std::make_unique<FixedSampler>(cpuUsage); };
    env.sleepOneSecond = [] {};
    env.writesPerYield = kRarelyYield;
    return env;
}

} // namespace ramsweep::testing
