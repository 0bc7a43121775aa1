/*
 * Builds the services a test window is made from, with memory figures, CPU usage and the
 * per-second sleep held where the test can change them while a job runs, and a clock fixed at
 * 10:00:30 that the test may move. Registry and autostart data go under a temporary directory, so
 * every fixture starts with no stored settings.
 */
#pragma once

#include "ramsweep/tests/fake_environment.h"
#include "ramsweep/ui/frm_ramsweep.h"
#include "platform/testing/test_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>

namespace ramsweep::testing {

// Memory figures the test sets while the window runs.
class SettableMemory : public MemoryStatusSource {
public:
    // Atomics let the test change the figures while a running job reads them.
    MemoryStatus read() override { return {available.load(), total.load()}; }
    std::atomic<std::uint64_t> available {100ull * 1048576};
    std::atomic<std::uint64_t> total {64ull * 1048576};
};

using platform::testing::waitFor;

struct WindowFixture {
    QTemporaryDir dir;
    std::shared_ptr<SettableMemory> memory = std::make_shared<SettableMemory>();
    std::shared_ptr<CountingAllocator> allocator = std::make_shared<CountingAllocator>();
    std::atomic<int> cpuUsage {10};
    std::atomic<int> sleepMs {5};
    QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(10, 0, 30));

    RamsweepServices services()
    {
        RamsweepServices s;
        s.job.memory = memory;
        s.job.allocator = allocator;
        // Each job gets a new sampler reporting whatever cpuUsage holds at that moment, and
        // sleepMs shortens every one-second wait of the job.
        s.job.makeSampler = [this] { return std::make_unique<FixedSampler>(cpuUsage.load()); };
        s.job.sleepOneSecond = [this] { QThread::msleep(sleepMs.load()); };
        s.job.writesPerYield = kRarelyYield;
        s.registryRoot = dir.path() + "/registry";
        s.autostartDir = dir.path() + "/autostart";
        s.programPath = "/opt/ramsweep/bin/ramsweep";
        s.now = [this] { return now; };
        return s;
    }
};

} // namespace ramsweep::testing
