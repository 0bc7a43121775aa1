/*
 * Runs one memory-freeing job in order: a countdown, optional idle detection, then passes. Each
 * pass claims a block, writes one byte per KiB so that the kernel must supply every page, and
 * releases the block. Every outside effect (memory figures, processor sampling, allocation,
 * sleeping) goes through FreeJobEnvironment, so it can be replaced. The stop flag is checked
 * between steps, and a private exception unwinds to runFreeJob, which reports kJobEnded after
 * every outcome.
 */
#include "ramsweep/engine/free_job.h"

#include <QThread>

#include <sys/mman.h>
#include <unistd.h>

#include <new>
#include <sched.h>

namespace ramsweep {

void *SystemBlockAllocator::claim(std::size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    // A private anonymous mapping gets its pages only on first write, which is what touchBlock
    // forces. Failure gives MAP_FAILED, not null, hence the conversion.
    void *block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

void SystemBlockAllocator::release(void *block, std::size_t bytes)
{
    // Null blocks are skipped, matching claim's null for zero bytes or refusal.
    if (block)
        ::munmap(block, bytes);
}

FreeJobEnvironment FreeJobEnvironment::system()
{
    FreeJobEnvironment env;
    env.memory = std::make_shared<ProcMemInfoSource>();
    env.makeSampler = [] { return std::make_unique<ProcStatSampler>(); };
    env.allocator = std::make_shared<SystemBlockAllocator>();
    env.sleepOneSecond = [] { QThread::sleep(1); };
    return env;
}

namespace {
// A null pointer means the job cannot be stopped. A relaxed load is enough because only the flag
// itself is read.
bool stopped(const std::atomic<bool> *stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

// Thrown by checkStop and caught only in runFreeJob, so a stop skips all remaining steps at once.
struct JobStopped { };

void checkStop(const FreeJobEnvironment &env)
{
    if (stopped(env.stopRequested))
        throw JobStopped {};
}

void countdown(const FreeJobParams &params, const FreeJobEnvironment &env, const FreeJobReport &report)
{
    // With a delay of 3, this reports 3, 2 and 1, each followed by one sleep, then 0. A delay of 0
    // reports only the final 0.
    for (int s = params.delaySeconds; s >= 1; --s) {
        checkStop(env);
        report(FreeMessage::kCountdown, s);
        env.sleepOneSecond();
    }
    report(FreeMessage::kCountdown, 0);
}

// True when an idle moment was seen within the detection time.
bool detectIdle(const FreeJobParams &params, const FreeJobEnvironment &env, const FreeJobReport &report)
{
    report(FreeMessage::kIdleStep, 1);
    // Without a factory, every sample counts as 100, so no idle moment can be seen.
    std::unique_ptr<CpuSampler> sampler = env.makeSampler ? env.makeSampler() : nullptr;
    if (sampler)
        sampler->start();
    bool idle = false;
    // The loop ends at the first sample below the threshold. With 5 seconds and no idle moment,
    // steps 1, 2 to 6 and then 0 are reported.
    for (int i = 0; i < params.detectionSeconds && !idle; ++i) {
        checkStop(env);
        env.sleepOneSecond();
        const int usage = sampler ? sampler->sample() : 100;
        report(FreeMessage::kIdleStep, i + 2);
        if (usage < params.idleThreshold)
            idle = true;
    }
    if (sampler)
        sampler->stop();
    report(FreeMessage::kIdleStep, 0);
    return idle;
}

void runPasses(const FreeJobParams &params, const FreeJobEnvironment &env, const FreeJobReport &report)
{
    // The amount is converted to bytes in size_t, after widening, so that large amounts are not
    // computed in int.
    const std::size_t bytes = std::size_t(params.amountMb) * 1048576u;
    int done = 0;
    for (;;) {
        checkStop(env);
        report(FreeMessage::kPassBegins, done);
        void *block = env.allocator->claim(bytes);
        if (!block)
            return; // the system refused: the job ends early
        const bool complete =
            touchBlock(static_cast<unsigned char *>(block), bytes, env.stopRequested, env.writesPerYield);
        env.allocator->release(block, bytes);
        if (!complete)
            return;
        // Memory is read after each completed pass to decide whether more passes are worth
        // running.
        const std::uint64_t availableMb = wholeMegabytes(env.memory->read().availablePhysical);
        ++done;
        // The job ends after the requested number of passes, or once available memory is at least
        // amount − 1 MB. For example, with 512 MB and 600 MB available, one pass is enough. max()
        // keeps an amount of 0 from making the limit negative.
        if (done >= params.passes || availableMb >= std::uint64_t(std::max(params.amountMb - 1, 0)))
            return;
    }
}
} // namespace

bool touchBlock(unsigned char *block, std::size_t bytes, const std::atomic<bool> *stop, std::size_t writesPerYield)
{
    if (writesPerYield == 0) {
        // Only the first write into a page costs anything (the fault that
        // hands over the page); a yield after the cheap writes in between
        // would make the pass twice as slow on a busy machine for nothing.
        static const long pageSize = ::sysconf(_SC_PAGESIZE);
        // With 4096-byte pages this gives 4 writes, which is one yield per page. Page sizes below
        // 1024 fall back to yielding after every write.
        writesPerYield = pageSize >= 1024 ? std::size_t(pageSize) / 1024 : 1;
    }
    // volatile: the block is released right after, so plain stores could be dropped.
    volatile unsigned char *p = block;
    std::size_t sinceYield = 0;
    for (std::size_t offset = 0; offset < bytes; offset += 1024) {
        p[offset] = 0xCC;
        if (++sinceYield == writesPerYield) {
            sinceYield = 0;
            sched_yield();
        }
        // The stop flag is read only at offsets that are whole multiples of 1 MiB, once per 1024
        // writes.
        if ((offset & 0xFFFFF) == 0 && stopped(stop))
            return false;
    }
    return true;
}

void runFreeJob(const FreeJobParams &params, const FreeJobEnvironment &env, const FreeJobReport &report)
{
    try {
        countdown(params, env, report);
        bool run = true;
        // Passes run when an idle moment was seen, or regardless of idleness when freeWhenNotIdle
        // is set.
        if (params.idleDetection)
            run = detectIdle(params, env, report) || params.freeWhenNotIdle;
        // An amount of 0 or less skips the passes but still ends normally.
        if (run && params.amountMb > 0)
            runPasses(params, env, report);
    } catch (const JobStopped &) {
    } catch (const std::bad_alloc &) {
    } catch (...) {
    }
    // Reached after normal completion, a stop, an allocation failure or any other exception.
    report(FreeMessage::kJobEnded, 0);
}

} // namespace ramsweep
