/*
 * Tests the settings store against a registry and an autostart folder, all inside a temporary
 * folder. The first read writes every default and returns true; later reads return false until
 * FirstTime is set to 1 again. Out-of-range stored values are replaced by value-specific rules,
 * and writes reset each index that is outside its list to 0. A write also adds the autostart entry
 * when start is on and removes it when start is off. The data file path is stored separately and
 * is kept when the first run writes the other settings.
 */
#include "clipsheaf/model/clip_settings.h"
#include "clipsheaf/model/hotkey_names.h"
#include "platform/core/autostart_entry.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clipsheaf;
using platform::RegistryStore;

namespace {
// Each Fixture has its own temporary folder, so no case sees another's registry values or
// autostart entry.
struct Fixture {
    QTemporaryDir dir;
    RegistryStore registry {dir.filePath("registry")};
    ClipSettingsStore store {registry, "/opt/clipsheaf/clipsheaf", dir.filePath("data"), dir.filePath("autostart")};
    platform::AutostartEntry entry {"Clipsheaf", dir.filePath("autostart")};
    platform::RegistryKey key() const { return registry.createKey(ClipSettingsStore::kKey); }
};
// List sizes used to bound indexes: 3 for catcombo, 95 for hkindex and 35 for ct. An index equal
// to the size or above it, or below 0, falls back to 0.
const SettingLists kLists {3, 95, 35};
} // namespace

TEST(Settings, HotkeyListHasItsNinetyFiveNames)
{
    EXPECT_EQ(hotkeyNames().size(), 95);
    EXPECT_EQ(hotkeyNames().value(defaultHotkeyIndex()), QString("V"));
    EXPECT_EQ(hotkeyNames().first(), QString("Backspace"));
    EXPECT_EQ(hotkeyNames().last(), QString("Scrolllock"));
}

TEST(Settings, FirstRunWritesEveryDefault)
{
    Fixture f;
    ClipSettings s;
    s.lba = false;
    EXPECT_TRUE(f.store.read(s, kLists));
    EXPECT_EQ(s, f.store.defaults());
    EXPECT_EQ(s.currdb, f.dir.filePath("data") + "/data.db");
    EXPECT_EQ(s.CurrentPath, QString("/opt/clipsheaf/clipsheaf"));

    const auto key = f.key();
    EXPECT_EQ(key.readInt("FirstTime"), 0);
    EXPECT_EQ(key.readInt("hkindex"), defaultHotkeyIndex());
    EXPECT_EQ(key.readInt("plheight"), 8);
    EXPECT_EQ(key.readInt("wedit"), 250);
    EXPECT_EQ(key.readInt("beep"), 1);
    EXPECT_EQ(key.readInt("del"), 0);
    EXPECT_EQ(key.readString("CurrentVer"), QString("2.0"));
    // The first run writes exactly 50 values.
    EXPECT_EQ(key.valueNames().size(), 50);
    EXPECT_TRUE(f.entry.exists());
    EXPECT_EQ(f.entry.commandLine(), QStringList {"/opt/clipsheaf/clipsheaf"});

    // A second read is no longer a first run.
    EXPECT_FALSE(f.store.read(s, kLists));
    f.key().writeInt("FirstTime", 1);
    EXPECT_TRUE(f.store.read(s, kLists));
}

TEST(Settings, StoredValuesAreReadWithTheirOddRules)
{
    struct Case {
        const char *value;
        qint32 stored;
        int ClipSettings::*member;
        int expected;
    };
    // Examples of the rules: plheight of 0 or below reads as 7; wedit below 5 reads as 50; asse of
    // 0 reads as 1; copyitem of 99 reads as 65; an index at or past its list size reads as 0.
    const Case cases[] = {
        {"plheight", 0, &ClipSettings::plheight, 7},
        {"plheight", -4, &ClipSettings::plheight, 7},
        {"plheight", 1, &ClipSettings::plheight, 1},
        {"wedit", 4, &ClipSettings::wedit, 50},
        {"wedit", 5, &ClipSettings::wedit, 5},
        {"wedit", 393, &ClipSettings::wedit, 393},
        {"catcombo", 2, &ClipSettings::catcombo, 2},
        {"catcombo", 3, &ClipSettings::catcombo, 0},
        {"catcombo2", -1, &ClipSettings::catcombo2, 0},
        {"catcombo3", 7, &ClipSettings::catcombo3, 0},
        {"hkindex", 94, &ClipSettings::hkindex, 94},
        {"hkindex", 95, &ClipSettings::hkindex, 0},
        {"ct", 35, &ClipSettings::ct, 0},
        {"gpaste", 2, &ClipSettings::gpaste, 2},
        {"gpaste", 3, &ClipSettings::gpaste, 0},
        {"autosaverg", 5, &ClipSettings::autosaverg, 0},
        {"asse", 0, &ClipSettings::asse, 1},
        {"copyitem", 99, &ClipSettings::copyitem, 65},
    };
    for (const Case &c : cases) {
        Fixture f;
        ClipSettings s;
        // The first read writes the defaults, so the later read is not a first run and returns
        // false.
        f.store.read(s, kLists);
        f.key().writeInt(c.value, c.stored);
        EXPECT_FALSE(f.store.read(s, kLists));
        EXPECT_EQ(s.*c.member, c.expected) << c.value << " " << c.stored;
    }
}

TEST(Settings, MissingValuesTakeDefaultsAndWritesClampIndexes)
{
    Fixture f;
    ClipSettings s;
    f.store.read(s, kLists);
    auto key = f.key();
    // Deleted values read back as their defaults; dup, for example, becomes true.
    key.deleteValue("dup");
    key.deleteValue("soundedit");
    key.writeInt("shift", 1);
    key.writeString("prevfile", "/home/me/old.db");
    EXPECT_FALSE(f.store.read(s, kLists));
    EXPECT_TRUE(s.dup);
    EXPECT_TRUE(s.shift);
    EXPECT_EQ(s.prevfile, QString("/home/me/old.db"));

    s.catcombo = 5;
    s.catcombo2 = 2;
    s.ct = 40;
    s.start = false;
    // catcombo 5 and ct 40 are past their lists and are written as 0, while catcombo2 of 2 is
    // kept. With start off, the autostart entry is removed.
    f.store.write(s, {3, 95, 35});
    EXPECT_EQ(f.key().readInt("catcombo"), 0);
    EXPECT_EQ(f.key().readInt("catcombo2"), 2);
    EXPECT_EQ(f.key().readInt("ct"), 0);
    EXPECT_EQ(f.key().readInt("start"), 0);
    EXPECT_FALSE(f.entry.exists());
    s.start = true;
    f.store.write(s, kLists);
    EXPECT_TRUE(f.entry.exists());
}

TEST(Settings, DataFilePathIsWrittenWhenAbsent)
{
    Fixture f;
    // When no path is stored, the default path under the data folder is returned and also written.
    const QString path = f.store.readDataFilePath();
    EXPECT_EQ(path, f.dir.filePath("data") + "/data.db");
    EXPECT_EQ(f.key().readString("currdb"), path);
    f.store.writeDataFilePath("/tmp/other.db");
    EXPECT_EQ(f.store.readDataFilePath(), QString("/tmp/other.db"));
    // A path chosen before the first settings survives the first run.
    ClipSettings s;
    EXPECT_TRUE(f.store.read(s, kLists));
    EXPECT_EQ(s.currdb, QString("/tmp/other.db"));
}

TEST(Settings, TheProgramsOwnStoreUsesTheUserFolders)
{
    const ClipSettings d = ClipSettingsStore::forThisProgram().defaults();
    EXPECT_EQ(d.currdb, ClipSettingsStore::defaultDataFolder() + "/data.db");
    // Relies on XDG_DATA_HOME being set in the test environment.
    EXPECT_TRUE(d.currdb.startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    EXPECT_EQ(d.CurrentPath, QCoreApplication::applicationFilePath());
}
