/*
 * Google Test cases for the amount table, the free job run against a fake environment, the thread
 * that posts its progress, and the /proc readers for memory and CPU. Job logs are lists of pairs:
 * the message minus FreeMessage::kUser, then its parameter. As the expectations read them, 3
 * reports the countdown, 2 a pass with its index from 0, 7 idle detection and 1 the end, which
 * every job reaches.
 */
#include "ramsweep/engine/amount_table.h"
#include "ramsweep/engine/cpu_sampler.h"
#include "ramsweep/engine/free_thread.h"
#include "ramsweep/tests/fake_environment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

#include <gtest/gtest.h>

using namespace ramsweep;
using namespace ramsweep::testing;
using Message = std::pair<int, int>;
using Messages = std::vector<Message>;

namespace {
Messages run(const FreeJobParams &params, const FreeJobEnvironment &env)
{
    Messages log;
    // Collects every progress callback in call order, and the offset from kUser keeps the expected
    // pairs short.
    runFreeJob(params, env, [&](int m, int p) { log.emplace_back(m - FreeMessage::kUser, p); });
    return log;
}

// Delay defaults to 0, so the countdown reports 0 once without sleeping.
FreeJobParams job(int amount, int passes, int delay = 0)
{
    FreeJobParams p;
    p.amountMb = amount;
    p.passes = passes;
    p.delaySeconds = delay;
    return p;
}
} // namespace

TEST(AmountTable, HoldsTheFortyNineAmountsInOrder)
{
    EXPECT_EQ(AmountTable::amountMb(0), 1);
    EXPECT_EQ(AmountTable::amountMb(1), 2);
    EXPECT_EQ(AmountTable::amountMb(2), 4);
    EXPECT_EQ(AmountTable::amountMb(16), 32);
    EXPECT_EQ(AmountTable::amountMb(17), 40);
    EXPECT_EQ(AmountTable::amountMb(28), 128);
    EXPECT_EQ(AmountTable::amountMb(29), 160);
    EXPECT_EQ(AmountTable::amountMb(40), 512);
    EXPECT_EQ(AmountTable::amountMb(41), 576);
    EXPECT_EQ(AmountTable::amountMb(48), 1024);
    EXPECT_EQ(AmountTable::text(10), "20 MB");
    // Index 99 is past the last entry, 48, and gives 1024.
    EXPECT_EQ(AmountTable::amountMb(99), 1024) << "out-of-range indexes are clamped";
}

TEST(AmountTable, DefaultAndIndexRules)
{
    const std::uint64_t mb64 = 64ull * 1048576;
    EXPECT_EQ(AmountTable::defaultAmountMb(mb64), 32);
    EXPECT_EQ(AmountTable::defaultAmountMb(16ull << 30), 1024);
    EXPECT_EQ(AmountTable::defaultAmountMb(1048576), 1) << "nothing fits: the first entry";
    struct Case {
        std::uint64_t bytes;
        int amount;
    } cases[] = {{mb64 / 8, 10}, {mb64 / 4, 18}, {mb64 / 2, 40}, {mb64 / 3, 22}, {mb64 / 5, 14}, {0, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(AmountTable::amountMb(AmountTable::indexAtLeast(c.bytes)), c.amount) << c.bytes;
    EXPECT_EQ(AmountTable::amountMb(AmountTable::indexAtLeast(8ull << 30)), 960)
        << "beyond the first 48 entries: the largest of them";
}

TEST(FreeJob, PassRuleWithFedFigures)
{
    struct Case {
        const char *what;
        int amount, passes;
        std::vector<std::uint64_t> availableAfterPass;
        int expectedPasses;
    } cases[] = {
        {"47 MB left is not below 31", 32, 3, {47}, 1},
        {"40 MB left is below 63", 64, 3, {40}, 3},
        {"enough after the second pass", 64, 5, {10, 63, 10}, 2},
        {"passes bound the job", 8, 2, {0}, 2},
    };
    // A fresh allocator per case keeps the claim counts separate, and memory figures are fed one
    // per pass. The expected log is one countdown at 0, one pass message per claim, then the end.
    for (const Case &c : cases) {
        auto allocator = std::make_shared<CountingAllocator>();
        const Messages log = run(job(c.amount, c.passes),
                                 fakeEnvironment(std::make_shared<ScriptedMemory>(c.availableAfterPass), allocator));
        EXPECT_EQ(allocator->claims, c.expectedPasses) << c.what;
        // Every claim asks for the whole amount, so lastBytes is the amount × 1048576.
        EXPECT_EQ(allocator->lastBytes, std::size_t(c.amount) * 1048576) << c.what;
        Messages expected {{3, 0}};
        for (int i = 0; i < c.expectedPasses; ++i)
            expected.emplace_back(2, i);
        expected.emplace_back(1, 0);
        EXPECT_EQ(log, expected) << c.what;
    }
}

TEST(FreeJob, CountdownReportsEverySecondThenZero)
{
    int sleeps = 0;
    FreeJobEnvironment env = fakeEnvironment(std::make_shared<ScriptedMemory>(std::vector<std::uint64_t> {900}),
                                             std::make_shared<CountingAllocator>());
    // Counting sleeps instead of sleeping makes the test instant and checks one sleep per
    // countdown second.
    env.sleepOneSecond = [&] { ++sleeps; };
    EXPECT_EQ(run(job(4, 1, 3), env), (Messages {{3, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}}));
    EXPECT_EQ(sleeps, 3);
    sleeps = 0;
    EXPECT_EQ(run(job(4, 1, 0), env), (Messages {{3, 0}, {2, 0}, {1, 0}})) << "delay 0 reports 0 once";
    EXPECT_EQ(sleeps, 0);
}

TEST(FreeJob, IdleDetectionSequences)
{
    FreeJobParams p = job(2, 1);
    p.idleDetection = true;
    p.idleThreshold = 25;
    p.detectionSeconds = 5;

    // Busy machine, "do not free memory": five samples, no claim, still ends.
    auto allocator = std::make_shared<CountingAllocator>();
    auto memory = std::make_shared<ScriptedMemory>(std::vector<std::uint64_t> {900});
    // The third fakeEnvironment figure acts as CPU usage, and 80 is above the threshold of 25. The
    // detection messages count up, then report 0 before the end.
    EXPECT_EQ(run(p, fakeEnvironment(memory, allocator, 80)),
              (Messages {{3, 0}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 0}, {1, 0}}));
    EXPECT_EQ(allocator->claims, 0);

    // Busy machine, "free memory": the pass runs after the detection time.
    p.freeWhenNotIdle = true;
    // This uses the same allocator as before, so claims count cumulatively: 0, then 1, then 2.
    const Messages freeing = run(p, fakeEnvironment(memory, allocator, 80));
    EXPECT_EQ(freeing.size(), 10u);
    // The pass message comes just before the end message.
    EXPECT_EQ(freeing[freeing.size() - 2], Message(2, 0));
    EXPECT_EQ(allocator->claims, 1);

    // Idle at the first sample: detection stops at once.
    p.freeWhenNotIdle = false;
    EXPECT_EQ(run(p, fakeEnvironment(memory, allocator, 10)),
              (Messages {{3, 0}, {7, 1}, {7, 2}, {7, 0}, {2, 0}, {1, 0}}));
    EXPECT_EQ(allocator->claims, 2);

    // A usage equal to the threshold is not idle.
    EXPECT_EQ(run(p, fakeEnvironment(memory, allocator, 25)).size(), 9u);
}

TEST(FreeJob, RefusedAllocationEndsEarlyWithTheEndMessage)
{
    // The true argument gives a refusing allocator. The job still reports pass 0 and ends after
    // one claim instead of three.
    auto allocator = std::make_shared<CountingAllocator>(true);
    const Messages log =
        run(job(64, 3), fakeEnvironment(std::make_shared<ScriptedMemory>(std::vector<std::uint64_t> {1}), allocator));
    EXPECT_EQ(log, (Messages {{3, 0}, {2, 0}, {1, 0}}));
    EXPECT_EQ(allocator->claims, 1);
}

TEST(FreeJob, FailureInsideTheJobStillEnds)
{
    FreeJobEnvironment env = fakeEnvironment(std::make_shared<ScriptedMemory>(std::vector<std::uint64_t> {1}),
                                             std::make_shared<CountingAllocator>());
    // A throwing sleep stops the countdown after its first report of 2. The job skips the passes
    // but still sends the end message.
    env.sleepOneSecond = [] { throw std::runtime_error("clock gone"); };
    EXPECT_EQ(run(job(4, 1, 2), env), (Messages {{3, 2}, {1, 0}}));
}

TEST(FreeJob, TouchWritesEveryKilobyte)
{
    // 8202 bytes leave a partial last kilobyte, so offsets 0, 1024 and so on up to 8192 are
    // written with 0xCC, and all other bytes stay 0.
    std::vector<unsigned char> block(8192 + 10, 0);
    ASSERT_TRUE(touchBlock(block.data(), block.size(), nullptr));
    for (std::size_t i = 0; i < block.size(); ++i)
        EXPECT_EQ(block[i], (i % 1024 == 0) ? 0xCC : 0) << i;
}

namespace {
class Receiver : public QObject {
public:
    Messages log;
    // Only progress events are taken here, and others go to QObject. Each event is checked to
    // arrive on the receiver's thread, which for this stack object is the test's thread.
    bool event(QEvent *e) override
    {
        if (e->type() != FreeProgressEvent::eventType())
            return QObject::event(e);
        auto *p = static_cast<FreeProgressEvent *>(e);
        EXPECT_EQ(QThread::currentThread(), thread()) << "messages must arrive on the receiver's thread";
        log.emplace_back(p->message() - FreeMessage::kUser, p->param());
        return true;
    }
};
} // namespace

TEST(FreeThread, PostsProgressToTheReportWindowInOrder)
{
    Receiver receiver;
    auto allocator = std::make_shared<CountingAllocator>();
    auto *thread = new TFreeThread(
        job(2, 2, 1), fakeEnvironment(std::make_shared<ScriptedMemory>(std::vector<std::uint64_t> {0}), allocator),
        &receiver);
    QPointer<TFreeThread> guard(thread);
    thread->start();
    QElapsedTimer timer;
    timer.start();
    // Pumps the event loop until the end message arrives or 10 seconds pass, since the thread
    // posts events rather than calling the receiver.
    while ((receiver.log.empty() || receiver.log.back().first != 1) && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Delay 1 gives countdown 1 and 0, then passes 0 and 1 for two passes, then the end. The fed
    // figure 0 lets both passes run.
    EXPECT_EQ(receiver.log, (Messages {{3, 1}, {3, 0}, {2, 0}, {2, 1}, {1, 0}}));
    // The thread's self-deletion is deferred, so DeferredDelete events are sent explicitly until
    // the QPointer clears.
    while (guard && timer.elapsed() < 10000) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_TRUE(guard.isNull()) << "the thread deletes itself when done";
    // A job that outran the wait still posts to the receiver: end it first.
    // (Deleted only from this thread's event loop, so `thread` is alive here.)
    if (guard) {
        thread->requestStop();
        thread->wait();
    }
}

TEST(MemoryStatus, ParsesMemInfo)
{
    const QByteArray text = "MemTotal:       24684436 kB\nMemFree:        24170560 kB\nMemAvailable:   24324268 kB\n";
    const auto status = ProcMemInfoSource::parse(text);
    ASSERT_TRUE(status);
    // /proc/meminfo figures are in kB, so parse multiplies them by 1024.
    EXPECT_EQ(status->totalPhysical, 24684436ull * 1024);
    EXPECT_EQ(status->availablePhysical, 24324268ull * 1024);
    // MemAvailable is required and the numbers must parse. A missing file reads a total of 0.
    EXPECT_FALSE(ProcMemInfoSource::parse("MemTotal: 5 kB\n")) << "MemAvailable missing";
    EXPECT_FALSE(ProcMemInfoSource::parse("MemTotal: x kB\nMemAvailable: 1 kB\n"));
    const MemoryStatus live = ProcMemInfoSource().read();
    EXPECT_GT(live.totalPhysical, 0u);
    EXPECT_LE(live.availablePhysical, live.totalPhysical);
    EXPECT_EQ(ProcMemInfoSource("/nonexistent").read().totalPhysical, 0u);
}

TEST(CpuSampler, UsageFromProcStatDeltas)
{
    // Worked example: the totals are 1000 and 1100 ticks, and idle plus iowait goes from 800 to
    // 850, so 50 of 100 ticks are busy, or 50%. Counting iowait as idle is what makes it 50 and
    // not 60.
    const auto a = ProcStatSampler::parse("cpu  100 0 100 800 0 0 0 0 0 0\ncpu0 1 2 3 4\n");
    const auto b = ProcStatSampler::parse("cpu  130 0 120 840 10 0 0 0 0 0\n");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(ProcStatSampler::usage(*a, *b), 50);
    // Equal samples have no elapsed time and read as fully busy, 100. An unreadable file also
    // gives 100.
    EXPECT_EQ(ProcStatSampler::usage(*a, *a), 100) << "no time passed";
    // Without a line starting with cpu, parse fails.
    EXPECT_FALSE(ProcStatSampler::parse("intr 1 2 3\n"));
    ProcStatSampler broken("/nonexistent");
    broken.start();
    EXPECT_EQ(broken.sample(), 100);
    ProcStatSampler live;
    live.start();
    QThread::msleep(30);
    const int usage = live.sample();
    EXPECT_GE(usage, 0);
    EXPECT_LE(usage, 100);
}
