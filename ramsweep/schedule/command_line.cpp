/*
 * Turns command-line arguments into a free-job request and finds any install hook request. Each
 * argument is upper-cased and loses one leading -, / or \, then is matched by its first letter, so
 * later arguments override earlier ones. STARTUP replaces the amount, passes, delay and idle mode
 * with the stored start-up values.
 */
#include "ramsweep/schedule/command_line.h"

#include "ramsweep/engine/amount_table.h"

#include <algorithm>

namespace ramsweep {

namespace {
QString normalised(const QString &argument)
{
    QString a = argument.toUpper();
    if (a.startsWith('-') || a.startsWith('/') || a.startsWith('\\'))
        a.remove(0, 1);
    return a;
}

std::optional<int> number(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
} // namespace

CommandLineRequest parseCommandLine(const QStringList &arguments, const StartupValues &startup)
{
    CommandLineRequest r;
    for (const QString &argument : arguments) {
        const QString a = normalised(argument);
        if (a.isEmpty())
            continue;
        const QChar first = a.front();
        // A number after F, or a bare number, sets the amount, and an unparsable one leaves no
        // amount. Bad T or D figures fall back to 4 passes and 0 seconds.
        if (first == 'F') {
            r.amountMb = number(a.mid(1));
        } else if (first.isDigit()) {
            r.amountMb = number(a);
        } else if (first == 'T') {
            r.passes = number(a.mid(1)).value_or(4);
        } else if (first == 'D') {
            r.delaySeconds = number(a.mid(1)).value_or(0);
        } else if (first == 'C') {
            r.closeAfterJob = true;
        } else if (a == QStringLiteral("STARTUP")) {
            r.startup = true;
            r.amountMb.reset();
            if (startup.amountIndex)
                r.amountMb = AmountTable::amountMb(*startup.amountIndex);
            r.passes = startup.count.value_or(3);
            r.delaySeconds = startup.delay.value_or(5);
            r.idleMode = std::clamp(startup.idleMode.value_or(0), 0, 2);
        }
    }
    // With no arguments no job starts. Any argument at all, even an unrecognised one, sets
    // startJob.
    if (arguments.isEmpty())
        return r;
    r.startJob = true;
    // Amounts outside 1 to 512 MB fall back to the default amount. For example, "/t30" clamps to
    // 20 passes.
    if (r.amountMb && (*r.amountMb <= 0 || *r.amountMb > 512))
        r.amountMb.reset();
    r.passes = std::clamp(r.passes, 1, 20);
    r.delaySeconds = std::clamp(r.delaySeconds, 0, 3600);
    return r;
}

InstallHook installHook(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return InstallHook::None;
    // Only the last argument counts, compared case-insensitively and without the prefix stripping
    // that parseCommandLine does.
    const QString last = arguments.last().toUpper();
    if (last == QStringLiteral("INSTALL"))
        return InstallHook::Install;
    if (last == QStringLiteral("UNINSTALL"))
        return InstallHook::Uninstall;
    return InstallHook::None;
}

} // namespace ramsweep
