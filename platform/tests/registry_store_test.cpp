/*
 * Tests RegistryStore, a store of keys and typed values kept in folders under a root path. The
 * tests cover case-insensitive key and value names, exact round trips of dword, string and binary
 * data, deletion, odd key names kept inside the store, and owner-only files. Through the
 * platform_probe program, started by runProbe, they also check agreement across processes, two
 * writers at once, and how damaged values files are handled.
 */
#include "platform/core/registry_store.h"
#include "probe.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::RegistryKey;
using platform::RegistryStore;
using platform::RegistryValueType;

namespace {
QByteArray recordWithNuls()
{
    // The record is 726 bytes: every fifth byte is zero and the others are (i * 37) & 0xFF, so
    // byte 1 is 37 and byte 7 is 259 & 0xFF = 3. The zeros show that binary data is not cut at a
    // NUL.
    QByteArray bytes(726, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = (i % 5 == 0) ? char(0) : char((i * 37) & 0xFF);
    return bytes;
}
} // namespace

TEST(RegistryStore, CreateTellsWhetherTheKeyIsNewAndOpenIsCaseInsensitive)
{
    QTemporaryDir dir;
    RegistryStore store(dir.path());
    // openKey does not create a key, so it is invalid before createKey.
    EXPECT_FALSE(store.openKey("SOFTWARE\\Marrowby\\Stockharbour").isValid());
    bool created = false;
    EXPECT_TRUE(store.createKey("SOFTWARE\\Marrowby\\Stockharbour", &created).isValid());
    EXPECT_TRUE(created);
    // The same path in other case finds the existing key, so created turns false.
    EXPECT_TRUE(store.createKey("software\\MARROWBY\\stockharbour", &created).isValid());
    EXPECT_FALSE(created);
    // A leading HKEY_CURRENT_USER hive name is accepted, and subkeyNames keeps the case of the
    // first creation.
    EXPECT_TRUE(store.openKey("HKEY_CURRENT_USER\\Software\\marrowby\\Stockharbour").isValid());
    EXPECT_EQ(store.openKey("Software\\Marrowby").subkeyNames(), QStringList {"Stockharbour"});
}

TEST(RegistryStore, ValuesKeepTheirTypeAndExactBytes)
{
    QTemporaryDir dir;
    RegistryStore store(dir.path());
    RegistryKey key = store.createKey("Software\\Tarnwick\\Ramsweep Pro");
    ASSERT_TRUE(key.writeInt("Passes", -7));
    ASSERT_TRUE(key.writeString("Path", "C:\\Program Files\\a \"b\"/c"));
    ASSERT_TRUE(key.writeBinary("Configuration", recordWithNuls()));
    // An empty binary value is stored and reads back as an empty array, not as absent.
    ASSERT_TRUE(key.writeBinary("Empty", QByteArray()));

    // A second store on the same folder reads from disk, here with names in another case.
    const RegistryKey again = RegistryStore(dir.path()).openKey("software\\tarnwick\\ramsweep pro");
    EXPECT_EQ(again.readInt("passes"), -7);
    EXPECT_EQ(again.readString("Path"), QString("C:\\Program Files\\a \"b\"/c"));
    EXPECT_EQ(again.readBinary("Configuration"), recordWithNuls());
    EXPECT_EQ(again.readBinary("Empty"), QByteArray());
    // A value read as another type is absent, as with a typed registry query.
    EXPECT_FALSE(again.readString("Passes").has_value());
    EXPECT_FALSE(again.readInt("Missing").has_value());
    EXPECT_EQ(again.valueType("Configuration"), RegistryValueType::Binary);
    // valueNames lists the names in the order they were first written.
    EXPECT_EQ(again.valueNames(), (QStringList {"Passes", "Path", "Configuration", "Empty"}));
}

TEST(RegistryStore, OverwriteKeepsNameCaseAndDeleteRemovesOnlyThatValue)
{
    QTemporaryDir dir;
    RegistryStore store(dir.path());
    RegistryKey key = store.createKey("Software\\Dunmarrow\\Clipsheaf1.0");
    key.writeInt("Start", 1);
    // Writing "start" updates the value first written as "Start"; the name keeps its first case
    // and its place in the list.
    key.writeInt("start", 0);
    key.writeString("Other", "x");
    EXPECT_EQ(key.readInt("START"), 0);
    EXPECT_EQ(key.valueNames(), (QStringList {"Start", "Other"}));
    EXPECT_TRUE(key.deleteValue("start"));
    // A second delete of the same value reports false.
    EXPECT_FALSE(key.deleteValue("start"));
    EXPECT_EQ(key.valueNames(), QStringList {"Other"});
}

TEST(RegistryStore, DeleteKeyTakesItsSubkeys)
{
    QTemporaryDir dir;
    RegistryStore store(dir.path());
    store.createKey("Software\\Tarnwick\\Ramsweep Pro\\Free And Run 4\\1").writeString("Run 1", "x");
    store.createKey("Software\\Tarnwick\\Other");
    // Deleting a key takes all its subkeys but no sibling, and deleting a key that does not exist
    // still succeeds.
    EXPECT_TRUE(store.deleteKey("Software\\Tarnwick\\Ramsweep Pro"));
    EXPECT_FALSE(store.keyExists("Software\\Tarnwick\\Ramsweep Pro\\Free And Run 4"));
    EXPECT_TRUE(store.keyExists("Software\\Tarnwick\\Other"));
    EXPECT_TRUE(store.deleteKey("Software\\Tarnwick\\Never"));
    EXPECT_FALSE(store.deleteKey("")); // never the whole hive
}

TEST(RegistryStore, OddKeyNamesStayInsideTheStore)
{
    QTemporaryDir dir;
    RegistryStore store(dir.path());
    // The names try a parent step, a slash, a percent sign and a leading dot.
    for (const QString &name : {QString(".."), QString("a/b"), QString("100%"), QString(".hidden")}) {
        RegistryKey key = store.createKey("Software\\" + name);
        ASSERT_TRUE(key.isValid()) << qPrintable(name);
        key.writeInt("v", 1);
    }
    // All four become separate subkeys of Software; the slash stays part of one key name, and no
    // folder named a appears at the hive level.
    EXPECT_EQ(store.openKey("Software").subkeyNames().size(), 4);
    EXPECT_TRUE(store.openKey("Software\\a/b").isValid());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/HKEY_CURRENT_USER/a"));
}

TEST(RegistryStore, FilesAreReadableOnlyByTheUser)
{
    QTemporaryDir dir;
    RegistryStore store(dir.path() + "/reg");
    store.createKey("Software\\Vellandt\\Quillmere").writeString("UserID", "secret");
    // A key's values live in a values.json inside a folder path that mirrors the key path under
    // the hive folder.
    const QFileInfo values(dir.path() + "/reg/HKEY_CURRENT_USER/Software/Vellandt/Quillmere/values.json");
    ASSERT_TRUE(values.exists());
    // Masking away the owner read and write bits must leave nothing, so the file has no group,
    // other or execute permission.
    EXPECT_EQ(values.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    const QFileInfo root(dir.path() + "/reg");
    EXPECT_FALSE(root.permissions() & (QFile::ReadGroup | QFile::ReadOther));
}

// One case: the type word for reg-write, the value text, and the exact line reg-read must print.
struct CrossProcessCase {
    const char *type;
    const char *written;
    const char *read;
};

TEST(RegistryStore, ValueWrittenByOneProcessIsReadByAnother)
{
    QTemporaryDir dir;
    const QString key = "Software\\Vellandt\\Quillmere";
    const QByteArray blob = recordWithNuls();
    // The cases cover the largest 32-bit int, a negative int, a string with backslashes and a
    // space, and binary data given as hex.
    const CrossProcessCase cases[] = {
        {"dword", "2147483647", "dword:2147483647"},
        {"dword", "-512", "dword:-512"},
        {"string", "C:\\Palm\\Install dir", "string:C:\\Palm\\Install dir"},
        {"binary", "00ff0001", "binary:00ff0001"},
    };
    for (const auto &c : cases) {
        int rc = -1;
        runProbe({"reg-write", dir.path(), key, "V", c.type, c.written}, &rc);
        ASSERT_EQ(rc, 0) << c.type;
        // The value is read as "v" though written as "V", so the lookup ignores case across
        // processes too.
        EXPECT_EQ(runProbe({"reg-read", dir.path(), key, "v"}), QString(c.read));
        EXPECT_EQ(RegistryStore(dir.path()).openKey(key).valueType("V") != RegistryValueType::None, true);
    }
    // The 726-byte record goes the other way: this process writes, the probe reads.
    RegistryStore(dir.path()).createKey(key).writeBinary("Configuration", blob);
    EXPECT_EQ(runProbe({"reg-read", dir.path(), key, "Configuration"}), "binary:" + QString::fromLatin1(blob.toHex()));
    // The record goes back as hex text, and this process reads it, so binary data round-trips both
    // ways.
    runProbe({"reg-write", dir.path(), key, "Back", "binary", QString::fromLatin1(blob.toHex())});
    EXPECT_EQ(RegistryStore(dir.path()).openKey(key).readBinary("Back"), blob);
}

// Two processes writing different values of one key at the same time: every
// value of both survives.
TEST(RegistryStore, ConcurrentWritersInTwoProcessesLoseNothing)
{
    QTemporaryDir dir;
    const QString key = "Software\\Tarnwick\\Shared";
    // Each process writes 150 values of its own to the same key at once; only if neither
    // overwrites the other's additions are there 300 names afterwards.
    constexpr int kCount = 150;
    QProcess first;
    QProcess second;
    const QString probe = platform::testing::builtExecutable("platform_probe");
    first.start(probe, {"reg-write-many", dir.path(), key, "first", QString::number(kCount)});
    second.start(probe, {"reg-write-many", dir.path(), key, "second", QString::number(kCount)});
    // Sixty seconds allows for the many separate writes of each probe.
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);
    const RegistryKey read = RegistryStore(dir.path()).openKey(key);
    EXPECT_EQ(read.valueNames().size(), 2 * kCount);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(read.readInt("first" + QString::number(i)), i);
        EXPECT_EQ(read.readInt("second" + QString::number(i)), i);
    }
}

// A values file that cannot be parsed is kept aside for the user, not
// written over; a second damaged one does not replace the first copy.
TEST(RegistryStore, UnreadableValuesAreKeptAsideNotOverwritten)
{
    QTemporaryDir dir;
    const QString key = "Software\\Tarnwick\\Damaged";
    RegistryStore store(dir.path());
    ASSERT_TRUE(store.createKey(key).writeString("Old", "kept"));
    const QString keyDir = dir.path() + "/HKEY_CURRENT_USER/Software/Tarnwick/Damaged";
    const QString values = keyDir + "/values.json";
    const auto damage = [&](const QByteArray &bytes) {
        QFile file(values);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // The text stops in the middle of a string, so it cannot be parsed.
    const QByteArray firstDamage = "{\"values\":[{\"name\":\"Old\",\"type\":\"string\",\"data\":\"ke";
    damage(firstDamage);
    EXPECT_FALSE(store.openKey(key).hasValue("Old")); // read as empty, left as it is

    // Another process writes to the key.
    int rc = -1;
    // The write from the probe must copy the unparsable file to values.json.unreadable before
    // writing New.
    runProbe({"reg-write", dir.path(), key, "New", "dword", "7"}, &rc);
    ASSERT_EQ(rc, 0);
    QFile aside(values + ".unreadable");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), firstDamage);
    EXPECT_EQ(runProbe({"reg-read", dir.path(), key, "New"}), "dword:7");

    const QByteArray secondDamage = "[1, 2";
    damage(secondDamage);
    runProbe({"reg-write", dir.path(), key, "Newer", "dword", "8"}, &rc);
    ASSERT_EQ(rc, 0);
    // A second damaged file goes to .unreadable-2, and the first copy keeps its bytes.
    QFile secondAside(values + ".unreadable-2");
    ASSERT_TRUE(secondAside.open(QIODevice::ReadOnly));
    EXPECT_EQ(secondAside.readAll(), secondDamage);
    aside.seek(0);
    EXPECT_EQ(aside.readAll(), firstDamage);
    EXPECT_EQ(store.openKey(key).readInt("Newer"), 8);
    // Only Newer is listed, since the file that held New was the one damaged the second time.
    EXPECT_EQ(store.openKey(key).valueNames(), QStringList {"Newer"});
}
