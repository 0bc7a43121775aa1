/*
 * Tests the settings and start-up logic: default settings scaled to total memory, loading and
 * saving under old and new value names, command-line parsing, the install and uninstall hooks, the
 * critical-memory counter, the next regular run time, and the message one copy forwards to
 * another. The Store helper gives each test its own registry store and autostart entry inside a
 * fresh temporary directory, so tests that write settings leave nothing behind.
 */
#include "platform/core/autostart_entry.h"
#include "platform/core/registry_store.h"
#include "platform/testing/test_environment.h"
#include "ramsweep/engine/amount_table.h"
#include "ramsweep/monitor/kb_text.h"
#include "ramsweep/schedule/background_schedule.h"
#include "ramsweep/schedule/command_line.h"
#include "ramsweep/schedule/install_hooks.h"
#include "ramsweep/schedule/instance_message.h"
#include "ramsweep/schedule/ramsweep_settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ramsweep;

namespace {
constexpr std::uint64_t MB = 1048576;

// Members are built in declaration order, so dir has to stay first: the store and the entry take
// paths inside it.
struct Store {
    QTemporaryDir dir;
    platform::RegistryStore store {dir.path() + "/registry"};
    platform::AutostartEntry entry {kRunEntryName, dir.path() + "/autostart"};
};
} // namespace

TEST(Settings, DefaultsFor64Megabytes)
{
    const RamsweepSettings s = RamsweepSettings::defaults(64 * MB);
    // Defaults scale with total memory; at 64 MB the critical and yellow levels come out as 3000
    // and 6000 KB.
    EXPECT_EQ(formatKb(s.criticalKb), "3.000");
    EXPECT_EQ(formatKb(s.yellowKb), "6.000");
    // Amount settings hold table indexes, and amountMb turns them back into megabytes for
    // comparison.
    EXPECT_EQ(AmountTable::amountMb(s.regularAmount), 22);
    EXPECT_EQ(AmountTable::amountMb(s.criticalAmount), 14);
    EXPECT_EQ(AmountTable::amountMb(s.startupAmount), 40);
    EXPECT_EQ(AmountTable::amountMb(s.menu1), 10);
    EXPECT_EQ(AmountTable::amountMb(s.menu2), 18);
    EXPECT_EQ(AmountTable::amountMb(s.menu3), 40);
    EXPECT_EQ(s.refresh, 3);
    EXPECT_EQ(s.times, 2);
    EXPECT_EQ(s.hard.percent, 45);
    EXPECT_EQ(s.soft.seconds, 60);
    EXPECT_EQ(s.idleCritical, 2);
    EXPECT_EQ(RamsweepSettings::defaults(4 * MB).criticalKb, 0) << "400000 bytes is below 1 MB";
}

TEST(Settings, RoundTripAndOlderNames)
{
    Store st;
    platform::RegistryKey key = st.store.createKey(kSettingsKey);
    // CriticalRAM and Yellow are the older names. "Yellow 4.1" is the newer name for the yellow
    // level, and save writes critical as "CriticalRAM 4.1".
    key.writeInt("CriticalRAM", 7000);
    key.writeInt("Yellow", 9000);
    key.writeInt("Yellow 4.1", 12000);
    // Times 99 and Menu2 200 are out of range: times is clamped to 20, and a menu amount to the
    // last table index.
    key.writeInt("Times", 99);
    key.writeInt("Menu2", 200);
    key.writeInt("Background", 0);
    RamsweepSettings s = RamsweepSettings::defaults(64 * MB);
    s.load(st.store.openKey(kSettingsKey));
    EXPECT_EQ(s.criticalKb, 7000) << "older name read when the newer is missing";
    EXPECT_EQ(s.yellowKb, 12000) << "newer name overrides the older";
    EXPECT_EQ(s.times, 20) << "out-of-range values are clamped";
    EXPECT_EQ(s.menu2, AmountTable::kCount - 1);
    EXPECT_FALSE(s.background);
    EXPECT_EQ(s.refresh, 3) << "missing values keep their default";

    s.soft.percent = 33;
    s.startupDelay = 17;
    key = st.store.openKey(kSettingsKey);
    // save writes the newer name, so the value first read from CriticalRAM is now under
    // "CriticalRAM 4.1".
    s.save(key);
    EXPECT_EQ(key.readInt("CriticalRAM 4.1"), 7000);
    RamsweepSettings back = RamsweepSettings::defaults(64 * MB);
    back.load(st.store.openKey(kSettingsKey));
    EXPECT_EQ(back.soft.percent, 33);
    EXPECT_EQ(back.startupDelay, 17);
    EXPECT_EQ(back.criticalKb, 7000);
}

TEST(CommandLine, Table)
{
    const std::uint64_t none = 0;
    struct Case {
        QStringList args;
        std::uint64_t amount; // 0: none
        int passes, delay;
        bool close;
    } cases[] = {
        {{"F600"}, none, 4, 5, false},      {{"T50"}, none, 20, 5, false},   {{"D5000"}, none, 4, 3600, false},
        {{"-f8", "/t1"}, 8, 1, 5, false},   {{"\\32", "c"}, 32, 4, 5, true}, {{"Fx", "Tx", "Dx"}, none, 4, 0, false},
        {{"T0", "D-4"}, none, 1, 0, false}, {{"F-5"}, none, 4, 5, false},    {{"close", "F512"}, 512, 4, 5, true},
        {{"whatever"}, none, 4, 5, false},
    };
    // Every row starts a job, even "whatever"; only an empty argument list does not. F, T and D
    // set amount, passes and delay, with or without a leading - or /. Out-of-range amounts (600,
    // -5) are ignored, passes are clamped to 1..20 and delay to 0..3600. An unreadable delay
    // becomes 0, while an unreadable pass count keeps the default of 4.
    for (const Case &c : cases) {
        const CommandLineRequest r = parseCommandLine(c.args, {});
        EXPECT_TRUE(r.startJob) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.amountMb.value_or(0), int(c.amount)) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.passes, c.passes) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.delaySeconds, c.delay) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.closeAfterJob, c.close) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.idleMode, 0);
    }
    EXPECT_FALSE(parseCommandLine({}, {}).startJob);
}

TEST(CommandLine, StartupReadsTheStartupValues)
{
    // Startup takes the stored values as amount, passes, delay and idle mode; the stored amount 17
    // comes out as 40 MB.
    StartupValues stored {std::optional<int>(17), std::optional<int>(6), std::optional<int>(30), std::optional<int>(2)};
    CommandLineRequest r = parseCommandLine({"Startup"}, stored);
    EXPECT_TRUE(r.startup);
    EXPECT_EQ(r.amountMb, 40);
    EXPECT_EQ(r.passes, 6);
    EXPECT_EQ(r.delaySeconds, 30);
    EXPECT_EQ(r.idleMode, 2);
    // With nothing stored, /STARTUP gives no amount, 3 passes instead of the usual 4, and a 5
    // second delay; the word matches in any case and with a slash.
    r = parseCommandLine({"/STARTUP"}, {});
    EXPECT_FALSE(r.amountMb.has_value());
    EXPECT_EQ(r.passes, 3);
    EXPECT_EQ(r.delaySeconds, 5);
    EXPECT_EQ(r.idleMode, 0);
}

TEST(CommandLine, InstallWordsAreTheLastArgument)
{
    // Only the last argument is checked, in any case, so an install word earlier in the list does
    // nothing.
    EXPECT_EQ(installHook({"install"}), InstallHook::Install);
    EXPECT_EQ(installHook({"F8", "UNINSTALL"}), InstallHook::Uninstall);
    EXPECT_EQ(installHook({"INSTALL", "F8"}), InstallHook::None);
    EXPECT_EQ(installHook({}), InstallHook::None);
}

TEST(BackgroundSchedule, CriticalCounterStartsOnTheFourthSecond)
{
    CriticalCounter counter;
    const qint64 critical = 3000;
    // Ticks at or below the critical level are counted. With 3 as the last argument, the counter
    // reports true on the fourth low tick in a row and then starts again from 0.
    EXPECT_FALSE(counter.tick(2000, critical, 3));
    EXPECT_FALSE(counter.tick(3000, critical, 3)) << "equal counts as below";
    EXPECT_FALSE(counter.tick(2000, critical, 3));
    EXPECT_TRUE(counter.tick(2000, critical, 3));
    EXPECT_EQ(counter.count(), 0);
    EXPECT_FALSE(counter.tick(2000, critical, 3));
    EXPECT_FALSE(counter.tick(5000, critical, 3)) << "plenty again resets";
    EXPECT_EQ(counter.count(), 0);
}

TEST(BackgroundSchedule, NextRegularTimeDropsSeconds)
{
    const QDateTime now(QDate(2024, 3, 9), QTime(23, 50, 42));
    // Seconds are dropped, and the result can cross midnight: 23:50:42 plus 30 minutes is 00:20
    // the next day.
    EXPECT_EQ(nextRegularTime(now, 30), QDateTime(QDate(2024, 3, 10), QTime(0, 20)));
    EXPECT_EQ(nextRegularTime(now, 5), QDateTime(QDate(2024, 3, 9), QTime(23, 55)));
}

TEST(InstanceMessage, EncodesTheForwardedRequest)
{
    const InstanceMessage m = InstanceMessage::freeMemory(5, 1, 8);
    // The first field packs the delay times 65536 plus the passes, so here it is 5 times 65536
    // plus 1.
    EXPECT_EQ(m.first, 5 * 65536 + 1);
    const auto back = InstanceMessage::decode(m.encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, InstanceMessage::FreeMemory);
    EXPECT_EQ(back->delaySeconds(), 5);
    EXPECT_EQ(back->passes(), 1);
    EXPECT_EQ(back->amountMb(), 8);
    EXPECT_EQ(InstanceMessage::decode(InstanceMessage::showWindow().encode())->kind, InstanceMessage::ShowWindow);
    // decode returns an empty result rather than a default message for each malformed text, so
    // callers have to check it before use.
    for (const char *bad : {"", "1029 1", "1030 a b", "99 1 2", "1029 -1 5"})
        EXPECT_FALSE(InstanceMessage::decode(bad)) << bad;
}

TEST(InstallHooks, InstallAndUninstall)
{
    Store st;
    // The path contains a space; the autostart command must still keep it as one argument,
    // followed by Startup.
    runInstallHook(st.store, st.entry, "/opt/ram sweep/ramsweep");
    const platform::RegistryKey key = st.store.openKey(kSettingsKey);
    ASSERT_TRUE(key.isValid());
    EXPECT_EQ(key.readInt("StartupCount"), 1);
    EXPECT_EQ(key.readInt("StartupDelay"), 1);
    EXPECT_EQ(key.readInt("StartupAmount"), 0);
    EXPECT_EQ(st.entry.commandLine(), (QStringList {"/opt/ram sweep/ramsweep", "Startup"}));

    // With AutoRun set to 0, installing again removes the existing autostart entry instead of
    // keeping it.
    st.store.createKey(kSettingsKey).writeInt("AutoRun", 0);
    runInstallHook(st.store, st.entry, "/opt/ramsweep");
    EXPECT_FALSE(st.entry.exists());

    applyAutoRun(true, "/opt/ramsweep", st.entry);
    // A subkey under the settings key shows that uninstall removes the whole settings tree, not
    // just its values.
    st.store.createKey(kSettingsKey + "\\Free And Run 4").writeString("Display 0", "x");
    runUninstallHook(st.store, st.entry);
    EXPECT_FALSE(st.entry.exists());
    EXPECT_FALSE(st.store.keyExists(kSettingsKey));
}
