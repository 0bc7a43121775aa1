#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace ramsweep {

// Processor usage in percent between samples. Any failure samples 100,
// which never counts as idle.
class CpuSampler {
public:
    virtual ~CpuSampler() = default;
    virtual void start() = 0;
    virtual int sample() = 0;
    virtual void stop() = 0;
};

// The kernel's cumulative processor times of /proc/stat, taken as deltas.
class ProcStatSampler : public CpuSampler {
public:
    explicit ProcStatSampler(QString path = QStringLiteral("/proc/stat"));
    void start() override;
    int sample() override;
    void stop() override;

    struct Times {
        std::uint64_t total = 0;
        std::uint64_t idle = 0; // idle and waiting for I/O
    };
    // The "cpu" summary line of /proc/stat.
    static std::optional<Times> parse(const QByteArray &text);
    // Usage from two readings; 100 when no time has passed.
    static int usage(const Times &before, const Times &after);

private:
    std::optional<Times> read() const;

    QString m_path;
    std::optional<Times> m_previous;
};

} // namespace ramsweep
