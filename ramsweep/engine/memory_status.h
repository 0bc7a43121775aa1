#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace ramsweep {

struct MemoryStatus {
    std::uint64_t availablePhysical = 0; // bytes
    std::uint64_t totalPhysical = 0; // bytes
};

// Where the memory figures come from; tests feed their own.
class MemoryStatusSource {
public:
    virtual ~MemoryStatusSource() = default;
    // Must be callable from the worker thread as well as the GUI thread.
    virtual MemoryStatus read() = 0;
};

// The kernel's figures: MemAvailable and MemTotal of /proc/meminfo.
class ProcMemInfoSource : public MemoryStatusSource {
public:
    explicit ProcMemInfoSource(QString path = QStringLiteral("/proc/meminfo"));
    MemoryStatus read() override;

    // Parses the text of /proc/meminfo; nothing when a figure is missing.
    static std::optional<MemoryStatus> parse(const QByteArray &text);

private:
    QString m_path;
};

inline std::uint64_t wholeMegabytes(std::uint64_t bytes)
{
    return bytes / 1048576;
}
inline std::uint64_t kilobytes(std::uint64_t bytes)
{
    return bytes / 1024;
}

} // namespace ramsweep
