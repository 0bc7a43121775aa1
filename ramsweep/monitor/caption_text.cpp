/*
 * Builds the main window caption and the tray tool-tip text from the available memory and the
 * running job's state. Both texts use megabyteText, which rounds to thousandths of a megabyte and
 * then prints fewer decimals as the value grows.
 */
#include "ramsweep/monitor/caption_text.h"

#include <cmath>

namespace ramsweep {

QString megabyteText(std::uint64_t availableBytes)
{
    const double mb = std::round(double(availableBytes) / 1048576.0 * 1000.0) / 1000.0;
    // Example: 157286400 bytes is 150 MB and prints as "150.0", while 1572864 bytes is 1.5 MB and
    // prints as "1.500".
    const int decimals = mb >= 100.0 ? 1 : (mb >= 10.0 ? 2 : 3);
    return QString::number(mb, 'f', decimals);
}

QString captionText(std::uint64_t availableBytes, bool showValue, const JobDisplayState &job)
{
    QString caption;
    if (showValue)
        caption = megabyteText(availableBytes) + QStringLiteral(" MB - ");
    caption += QStringLiteral("Ramsweep Pro");
    if (!job.working)
        return caption;
    // The first matching job state wins, so a running countdown hides the pass and idle figures.
    // The pass is shown counting from 1, so pass 1 reads "Working (2)".
    if (job.countdown > 0)
        return caption + QStringLiteral(" - Waiting (%1)").arg(job.countdown);
    if (job.pass > 0)
        return caption + QStringLiteral(" - Working (%1)").arg(job.pass + 1);
    if (job.idleStep > 0)
        return caption + QStringLiteral(" - Idle Detect (%1)").arg(job.idleStep);
    return caption + QStringLiteral(" - Working");
}

QString toolTipText(std::uint64_t availableBytes)
{
    return megabyteText(availableBytes) + QStringLiteral(" MB");
}

} // namespace ramsweep
