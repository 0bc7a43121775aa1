#pragma once

#include <QString>

#include <cstdint>

namespace platform {
class RegistryKey;
class RegistryStore;
} // namespace platform

namespace ramsweep {

inline const QString kSettingsKey = QStringLiteral("Software\\Tarnwick\\Ramsweep Pro");
inline const QString kRunEntryName = QStringLiteral("Ramsweep Pro");

// Value names of the settings key that the start-up, the install hooks and
// the settings all read or write.
namespace value_names {
inline constexpr char kAutoRun[] = "AutoRun";
inline constexpr char kStartupAmount[] = "StartupAmount";
inline constexpr char kStartupCount[] = "StartupCount";
inline constexpr char kStartupDelay[] = "StartupDelay";
inline constexpr char kIdleStartup[] = "IdleStartup";
} // namespace value_names

struct IdleOptions {
    int percent = 25; // 10 to 90
    int seconds = 60; // 1 to 180
    int action = 1; // 0 "free memory", 1 "do not free memory"
};

// Every stored setting. Amounts are indexes into the amount table; idle
// modes are 0 none, 1 soft, 2 hard.
struct RamsweepSettings {
    int refresh = 3;
    int times = 2;
    bool show = true;
    bool icon = true;
    bool background = true;
    int menu1 = 0, menu2 = 0, menu3 = 0;
    int iconAction = 0;
    bool regular = true;
    int regularMinutes = 30;
    int regularAmount = 0;
    int idleRegular = 1;
    bool critical = true;
    int criticalSeconds = 3;
    int criticalAmount = 0;
    int idleCritical = 2;
    qint64 criticalKb = 0;
    qint64 yellowKb = 0;
    IdleOptions hard {45, 6, 0};
    IdleOptions soft {25, 60, 1};
    bool autoRun = true;
    int startupAmount = 0;
    int startupCount = 2;
    int startupDelay = 5;
    int idleStartup = 1;

    // Defaults computed from the total physical memory, page by page.
    static RamsweepSettings defaults(std::uint64_t totalBytes);
    void applyIdleDefaults();
    void applyBackgroundDefaults(std::uint64_t totalBytes);
    void applyStartupDefaults(std::uint64_t totalBytes);
    void applyIconDefaults(std::uint64_t totalBytes);

    // Every value present replaces its default; older value names are read
    // first and overridden by the newer ones. Out-of-range values are clamped.
    void load(const platform::RegistryKey &key);
    void save(platform::RegistryKey &key) const;

    const IdleOptions &idleOptions(int mode) const { return mode == 2 ? hard : soft; }
};

qint64 defaultCriticalKb(std::uint64_t totalBytes);
qint64 defaultYellowKb(std::uint64_t totalBytes);

} // namespace ramsweep
