/*
 * Turns the aggregate "cpu" line of /proc/stat into cumulative total and idle tick counts, and
 * reports busy percent between two readings. start() takes the first reading. Each sample()
 * compares against the previous reading and then replaces it. stop() drops the reading. Any
 * reading that cannot be taken or parsed gives 100.
 */
#include "ramsweep/engine/cpu_sampler.h"

#include <QFile>
#include <QList>

#include <cmath>

namespace ramsweep {

ProcStatSampler::ProcStatSampler(QString path) : m_path(std::move(path)) { }

std::optional<ProcStatSampler::Times> ProcStatSampler::parse(const QByteArray &text)
{
    for (const QByteArray &line : text.split('\n')) {
        // simplified() collapses the repeated spaces after "cpu", so the split yields one field
        // per number. Per-core lines such as "cpu0" do not match "cpu" exactly and are skipped.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.isEmpty() || fields.first() != "cpu")
            continue;
        // A cpu line with fewer than four numbers makes the whole parse fail; later lines are not
        // tried.
        if (fields.size() < 5)
            return std::nullopt;
        Times t;
        // user nice system idle iowait irq softirq steal (guest time is already in user)
        for (qsizetype i = 1; i < fields.size() && i <= 8; ++i) {
            bool ok = false;
            const qulonglong v = fields[i].toULongLong(&ok);
            if (!ok)
                return std::nullopt;
            t.total += v;
            // Fields 4 and 5 are idle and iowait, which together count as idle time.
            if (i == 4 || i == 5)
                t.idle += v;
        }
        return t;
    }
    return std::nullopt;
}

int ProcStatSampler::usage(const Times &before, const Times &after)
{
    // An unchanged or shrinking total, or a shrinking idle count, gives 100 and never a negative
    // or divide-by-zero result.
    if (after.total <= before.total || after.idle < before.idle)
        return 100;
    const double total = double(after.total - before.total);
    const double idle = double(after.idle - before.idle);
    if (idle > total)
        return 100;
    // With a total delta of 400 and an idle delta of 300, the result is round(100 × 100 / 400) =
    // 25.
    return int(std::lround(100.0 * (total - idle) / total));
}

std::optional<ProcStatSampler::Times> ProcStatSampler::read() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

void ProcStatSampler::start()
{
    m_previous = read();
}

int ProcStatSampler::sample()
{
    const std::optional<Times> now = read();
    // After a failed reading, the next successful one only becomes the new baseline and this call
    // still returns 100.
    if (!now || !m_previous) {
        m_previous = now;
        return 100;
    }
    const int result = usage(*m_previous, *now);
    m_previous = now;
    return result;
}

void ProcStatSampler::stop()
{
    m_previous.reset();
}

} // namespace ramsweep
