/*
 * Reads MemAvailable and MemTotal from /proc/meminfo as byte counts. read() returns all zeros when
 * the file cannot be opened, or when either figure is missing or unreadable.
 */
#include "ramsweep/engine/memory_status.h"

#include <QFile>
#include <QList>

namespace ramsweep {

ProcMemInfoSource::ProcMemInfoSource(QString path) : m_path(std::move(path)) { }

std::optional<MemoryStatus> ProcMemInfoSource::parse(const QByteArray &text)
{
    std::optional<std::uint64_t> available;
    std::optional<std::uint64_t> total;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        if (name != "MemAvailable" && name != "MemTotal")
            continue;
        QByteArray rest = line.mid(colon + 1).trimmed();
        std::uint64_t factor = 1;
        // A " kB" suffix means units of 1024 bytes, so "MemTotal: 16000 kB" becomes 16384000.
        // Values without the suffix are taken as bytes.
        if (rest.endsWith(" kB")) {
            rest.chop(3);
            factor = 1024;
        }
        bool ok = false;
        const qulonglong value = rest.trimmed().toULongLong(&ok);
        // A single unreadable value fails the whole parse. A repeated name keeps its last value.
        if (!ok)
            return std::nullopt;
        (name == "MemTotal" ? total : available) = value * factor;
    }
    if (!available || !total)
        return std::nullopt;
    return MemoryStatus {*available, *total};
}

MemoryStatus ProcMemInfoSource::read()
{
    QFile file(m_path);
    // /proc files report size 0, so read until the end rather than by size.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Zeros for both figures also let callers tell that no reading was available.
    return parse(file.readAll()).value_or(MemoryStatus {});
}

} // namespace ramsweep
