/*
 * Holds every stored setting: it computes defaults from total physical memory, loads values from a
 * settings key with clamping, and saves them back. defaults runs from the member initialisers
 * through the four page routines in turn. load only overwrites what the key holds, so running it
 * after defaults gives the defaults plus any stored values. save writes only the newer value
 * names, which load reads last.
 */
#include "ramsweep/schedule/ramsweep_settings.h"

#include "platform/core/registry_store.h"
#include "ramsweep/engine/amount_table.h"
#include "ramsweep/monitor/refresh_interval.h"

#include <algorithm>

namespace ramsweep {

qint64 defaultCriticalKb(std::uint64_t totalBytes)
{
    // Bytes go to whole megabytes, truncated, then times 1000, with at least 400000 bytes used
    // before the division. Example: 8 GiB total gives 429496729 bytes, then 409 MB, then 409000.
    return qint64(std::max<std::uint64_t>(totalBytes / 20, 400000) / 1048576 * 1000);
}

qint64 defaultYellowKb(std::uint64_t totalBytes)
{
    // With 8 GiB the tenth is 858993459 bytes, which gives 819000.
    return qint64(std::max<std::uint64_t>(totalBytes / 10, 400000) / 1048576 * 1000);
}

void RamsweepSettings::applyIdleDefaults()
{
    hard = IdleOptions {45, 6, 0};
    soft = IdleOptions {25, 60, 1};
}

void RamsweepSettings::applyBackgroundDefaults(std::uint64_t totalBytes)
{
    regular = true;
    regularMinutes = 30;
    // Amount indexes come from AmountTable::indexAtLeast on a third of total memory for regular
    // and a fifth for critical.
    regularAmount = AmountTable::indexAtLeast(totalBytes / 3);
    idleRegular = 1;
    critical = true;
    criticalSeconds = 3;
    criticalAmount = AmountTable::indexAtLeast(totalBytes / 5);
    idleCritical = 2;
    criticalKb = defaultCriticalKb(totalBytes);
}

void RamsweepSettings::applyStartupDefaults(std::uint64_t totalBytes)
{
    autoRun = true;
    startupAmount = AmountTable::indexAtLeast(totalBytes / 2);
    startupCount = 2;
    startupDelay = 5;
    idleStartup = 1;
}

void RamsweepSettings::applyIconDefaults(std::uint64_t totalBytes)
{
    icon = true;
    yellowKb = defaultYellowKb(totalBytes);
    // Menu amounts come from an eighth, a quarter and a half of total memory.
    menu1 = AmountTable::indexAtLeast(totalBytes / 8);
    menu2 = AmountTable::indexAtLeast(totalBytes / 4);
    menu3 = AmountTable::indexAtLeast(totalBytes / 2);
    iconAction = 0;
}

RamsweepSettings RamsweepSettings::defaults(std::uint64_t totalBytes)
{
    RamsweepSettings s;
    s.applyIdleDefaults();
    s.applyBackgroundDefaults(totalBytes);
    s.applyStartupDefaults(totalBytes);
    s.applyIconDefaults(totalBytes);
    return s;
}

namespace {
void readInt(const platform::RegistryKey &key, const QString &name, int &target, int low, int high)
{
    // Absent values keep the current field, and present ones are clamped, so a stored 99 for Times
    // reads as 20.
    if (const auto v = key.readInt(name))
        target = std::clamp<int>(*v, low, high);
}

void readKb(const platform::RegistryKey &key, const QString &name, qint64 &target)
{
    // Negative stored amounts become 0, and there is no upper bound.
    if (const auto v = key.readInt(name))
        target = std::max<qint64>(*v, 0);
}

void readBool(const platform::RegistryKey &key, const QString &name, bool &target)
{
    // Any non-zero value reads as true.
    if (const auto v = key.readInt(name))
        target = *v != 0;
}

void readAmount(const platform::RegistryKey &key, const QString &name, int &target)
{
    readInt(key, name, target, 0, AmountTable::kCount - 1);
}

void readIdle(const platform::RegistryKey &key, const QString &prefix, IdleOptions &target)
{
    readInt(key, prefix + "Percent", target.percent, 10, 90);
    readInt(key, prefix + "Seconds", target.seconds, 1, 180);
    readInt(key, prefix + "Action", target.action, 0, 1);
}
} // namespace

void RamsweepSettings::load(const platform::RegistryKey &key)
{
    // An invalid key leaves every field as it was.
    if (!key.isValid())
        return;
    readInt(key, "Refresh", refresh, 0, RefreshInterval::kPositions - 1);
    readInt(key, "Times", times, 1, 20);
    readBool(key, "Show", show);
    readBool(key, "Icon", icon);
    readBool(key, "Background", background);
    readAmount(key, "Menu1", menu1);
    readAmount(key, "Menu2", menu2);
    readAmount(key, "Menu3", menu3);
    readInt(key, "IconAction", iconAction, 0, 4);
    readBool(key, "Regular", regular);
    if (const auto v = key.readInt("RegularMinutes"))
        regularMinutes = std::clamp(*v / 5 * 5, 5, 1440);
    readAmount(key, "RegularAmount", regularAmount);
    readInt(key, "IdleRegular", idleRegular, 0, 2);
    readBool(key, "Critical", critical);
    readInt(key, "CriticalSeconds", criticalSeconds, 1, 3600);
    readAmount(key, "CriticalAmount", criticalAmount);
    readInt(key, "IdleCritical", idleCritical, 0, 2);
    readKb(key, "CriticalRAM", criticalKb);
    readKb(key, "Yellow", yellowKb);
    // The "4.1" names are read after the older ones, so when both exist the newer value wins.
    readKb(key, "CriticalRAM 4.1", criticalKb);
    readKb(key, "Yellow 4.1", yellowKb);
    readIdle(key, "Hard", hard);
    readIdle(key, "Soft", soft);
    readBool(key, value_names::kAutoRun, autoRun);
    readAmount(key, value_names::kStartupAmount, startupAmount);
    readInt(key, value_names::kStartupCount, startupCount, 1, 20);
    readInt(key, value_names::kStartupDelay, startupDelay, 1, 3600);
    readInt(key, value_names::kIdleStartup, idleStartup, 0, 2);
}

void RamsweepSettings::save(platform::RegistryKey &key) const
{
    key.writeInt("Refresh", refresh);
    key.writeInt("Times", times);
    key.writeInt("Show", show);
    key.writeInt("Icon", icon);
    key.writeInt("Background", background);
    key.writeInt("Menu1", menu1);
    key.writeInt("Menu2", menu2);
    key.writeInt("Menu3", menu3);
    key.writeInt("IconAction", iconAction);
    key.writeInt("Regular", regular);
    key.writeInt("RegularMinutes", regularMinutes);
    key.writeInt("RegularAmount", regularAmount);
    key.writeInt("IdleRegular", idleRegular);
    key.writeInt("Critical", critical);
    key.writeInt("CriticalSeconds", criticalSeconds);
    key.writeInt("CriticalAmount", criticalAmount);
    key.writeInt("IdleCritical", idleCritical);
    // Only the newer names are written, narrowed to 32 bits.
    key.writeInt("CriticalRAM 4.1", qint32(criticalKb));
    key.writeInt("Yellow 4.1", qint32(yellowKb));
    // Each pair holds a copy of its idle options, written under the Hard and Soft prefixes with
    // the same suffixes readIdle reads.
    for (const auto &[prefix, options] :
         {std::pair {QStringLiteral("Hard"), hard}, std::pair {QStringLiteral("Soft"), soft}}) {
        key.writeInt(prefix + "Percent", options.percent);
        key.writeInt(prefix + "Seconds", options.seconds);
        key.writeInt(prefix + "Action", options.action);
    }
    key.writeInt(value_names::kAutoRun, autoRun);
    key.writeInt(value_names::kStartupAmount, startupAmount);
    key.writeInt(value_names::kStartupCount, startupCount);
    key.writeInt(value_names::kStartupDelay, startupDelay);
    key.writeInt(value_names::kIdleStartup, idleStartup);
}

} // namespace ramsweep
