/*
 * Tests the fixed 726-byte settings record and the store that loads and saves it. The record tests
 * pin the byte offset of each field they set and check that bytes the record does not interpret
 * survive a read and a write. The store tests run TSettingsStore against a registry, documents,
 * program and autostart folders all inside one temporary directory, with a replaceable secret
 * store and a proxy query that returns the fixture's current value. A store is built from the
 * environment, and load() is called before its fields are read; save() then writes the record,
 * DataVersion, InstDir, the autostart entry and the proxy password.
 */
#include "stockharbour/storage/settings_store.h"
#include "stockharbour/quotes/comma_text.h"

#include "platform/core/autostart_entry.h"
#include "platform/core/registry_store.h"
#include "platform/testing/test_environment.h"

#include <QDir>
#include <QtEndian>

#include <functional>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace stockharbour;

TEST(SettingsRecord, OffsetsOfEveryField)
{
    // Most fields get a value other than their default, so that a byte read at a wrong offset
    // shows up as a wrong value.
    TConfiguration c;
    c.ProxyMode = 2;
    c.ProxyNoCache = true;
    c.ProxyAddress = QStringLiteral("proxy.example");
    c.ProxyPort = 0x1F90;
    c.ProxyUserName = QStringLiteral("me");
    c.AlarmFlashTray = false;
    c.DisabledIfSS = true;
    c.DefaultTradeSite = 3;
    c.MainWindowRect = {1, 2, 3, 4};
    c.LogWindowRect = {5, 6, 7, 8};
    c.AlertWindowRect = {9, 10, 11, 12};
    c.LogWindowMaximized = true;
    const QByteArray b = c.toBytes();
    // The checks below read little-endian 32-bit ints and single bytes at fixed offsets in the
    // 726-byte record.
    ASSERT_EQ(b.size(), 726);
    auto u8 = [&](int at) { return static_cast<unsigned char>(b[at]); };
    auto i32 = [&](int at) { return qFromLittleEndian<qint32>(b.constData() + at); };
    EXPECT_EQ(i32(0), 2);
    EXPECT_EQ(u8(4), 1);
    // A string is stored as a length byte followed by its characters: 13 is the length of
    // "proxy.example", whose text starts at 6, and the address area runs up to the port at 134.
    EXPECT_EQ(u8(5), 13);
    EXPECT_EQ(b.mid(6, 13), QByteArray("proxy.example"));
    EXPECT_EQ(i32(134), 0x1F90);
    // 138 is the length byte of the proxy password, which is empty here; the user name's length
    // byte is at 203 and its text starts at 204.
    EXPECT_EQ(u8(138), 0);
    EXPECT_EQ(u8(203), 2);
    EXPECT_EQ(b.mid(204, 2), QByteArray("me"));
    // 268 is the byte for AlarmFlashTray: its default is 1 (see the next test) and it reads 0
    // here.
    EXPECT_EQ(u8(268), 0);
    EXPECT_EQ(u8(269), 1);
    EXPECT_EQ(u8(283), 1);
    // DefaultTradeSite is at 288; each rect follows as four 32-bit ints: the main window from 292
    // to 307, the log window from 308, and the alert window from 324, with its last value 12 at
    // 336.
    EXPECT_EQ(i32(288), 3);
    EXPECT_EQ(i32(292), 1);
    EXPECT_EQ(i32(304), 4);
    EXPECT_EQ(i32(308), 5);
    EXPECT_EQ(i32(324), 9);
    EXPECT_EQ(i32(336), 12);
    // With LogWindowMaximized set true, 341 reads 1 while 340 reads 0.
    EXPECT_EQ(u8(340), 0);
    EXPECT_EQ(u8(341), 1);
}

TEST(SettingsRecord, DefaultsAndReservedBytesCarriedThrough)
{
    const QByteArray d = TConfiguration::defaults().toBytes();
    // The sixteen flag bytes from 268 to 283, as defaults() fills them.
    const char expectedFlags[] = {1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0};
    EXPECT_EQ(d.mid(268, 16), QByteArray(expectedFlags, 16));
    // Defaults: ProxyMode 1 at offset 0, port 80 at 134, DefaultTradeSite -1 at 288, and the 383
    // bytes from 343 to the end are all zero.
    EXPECT_EQ(qFromLittleEndian<qint32>(d.constData()), 1);
    EXPECT_EQ(qFromLittleEndian<qint32>(d.constData() + 134), 80);
    EXPECT_EQ(qFromLittleEndian<qint32>(d.constData() + 288), -1);
    EXPECT_EQ(d.mid(343), QByteArray(383, '\0'));

    // Non-zero bytes at 278 (inside the flag block), 285 (between the flags and DefaultTradeSite),
    // and 500 and 725 (in the zero tail) must come back unchanged through fromBytes and toBytes.
    QByteArray stored = d;
    stored[278] = 'r';
    stored[285] = 'x';
    stored[500] = 'y';
    stored[725] = 'z';
    TConfiguration c;
    ASSERT_TRUE(c.fromBytes(stored));
    EXPECT_EQ(c.toBytes(), stored);
    // A record one byte short of 726 is refused.
    EXPECT_FALSE(c.fromBytes(stored.left(725)));
}

// Places every path the store uses under one temporary directory; the program folder ends with '/'
// because the store appends file names such as AlarmLow.wav directly to it.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        env.registryRoot = dir.filePath(QStringLiteral("registry"));
        env.programFolder = dir.filePath(QStringLiteral("prog")) + QLatin1Char('/');
        env.programPath = env.programFolder + QStringLiteral("stockharbour");
        env.documentsFolder = dir.filePath(QStringLiteral("docs"));
        env.autostartDir = dir.filePath(QStringLiteral("autostart"));
        env.secrets = secrets;
        // The lambda reads proxy at call time, so a test that changes proxy before building a
        // store changes what that store's load() gets.
        env.proxyQuery = [this] { return proxy; };
    }
    // Opens the store's key through a new RegistryStore on the same root, so a test can read what
    // the store saved or plant values for it to load.
    platform::RegistryKey key()
    {
        return platform::RegistryStore(env.registryRoot).createKey(TSettingsStore::kRegistryKey);
    }

    QTemporaryDir dir;
    SettingsEnvironment env;
    std::shared_ptr<platform::MemorySecretStore> secrets = std::make_shared<platform::MemorySecretStore>();
    // An empty SystemProxy is a query that succeeded with no proxy; reset() makes the query fail.
    std::optional<SystemProxy> proxy = SystemProxy {};
};

TEST_F(SettingsStoreTest, FirstRunGivesDefaultsAndPaths)
{
    // With an empty registry, load() still succeeds and reports a first run.
    TSettingsStore s(env);
    ASSERT_TRUE(s.load());
    EXPECT_TRUE(s.FirstRun);
    EXPECT_EQ(s.DataFileName, env.documentsFolder + QStringLiteral("/Stockharbour Data/Stocks.shd"));
    // load() creates the data folder itself, not only its path.
    EXPECT_TRUE(QDir(env.documentsFolder + QStringLiteral("/Stockharbour Data")).exists());
    EXPECT_EQ(s.AlarmWavBelow, env.programFolder + QStringLiteral("AlarmLow.wav"));
    EXPECT_EQ(s.AlarmWavAbove, env.programFolder + QStringLiteral("AlarmHi.wav"));
    ASSERT_EQ(s.tradeSites.size(), 7);
    EXPECT_TRUE(s.tradeSites[0].startsWith(QStringLiteral("eTrade\t")));
    EXPECT_TRUE(s.tradeSites[6].startsWith(QStringLiteral("FBR\t")));
    EXPECT_EQ(s.config.ProxyMode, proxyLikeSystem);
    EXPECT_TRUE(s.IEProxyAvailable);

    // After a save, a new store loads with FirstRun false, and the key holds DataVersion 14 and
    // the program folder as InstDir.
    ASSERT_TRUE(s.save());
    TSettingsStore again(env);
    ASSERT_TRUE(again.load());
    EXPECT_FALSE(again.FirstRun);
    EXPECT_EQ(key().readInt(QStringLiteral("DataVersion")), 14);
    EXPECT_EQ(key().readString(QStringLiteral("InstDir")), env.programFolder);
}

TEST_F(SettingsStoreTest, OtherLayoutVersionsRestoreEveryDefault)
{
    // A stored record is used only when DataVersion is 14: for 13 and for 15 the changed
    // ProxyMode, ProxyPort and StartMinimized all come back as defaults, and the run counts as a
    // first run.
    for (int version : {13, 15}) {
        TConfiguration changed;
        changed.ProxyMode = proxyCustom;
        changed.ProxyPort = 3128;
        changed.StartMinimized = true;
        key().writeInt(QStringLiteral("DataVersion"), version);
        key().writeBinary(QStringLiteral("Configuration"), changed.toBytes());
        TSettingsStore s(env);
        ASSERT_TRUE(s.load());
        EXPECT_TRUE(s.FirstRun) << version;
        EXPECT_EQ(s.config.ProxyMode, proxyLikeSystem) << version;
        EXPECT_EQ(s.config.ProxyPort, 80) << version;
        EXPECT_FALSE(s.config.StartMinimized) << version;
    }
    // The right version with a 700-byte record is also treated as a first run, since the record
    // must be 726 bytes.
    key().writeInt(QStringLiteral("DataVersion"), 14);
    key().writeBinary(QStringLiteral("Configuration"), QByteArray(700, '\1'));
    TSettingsStore shortRecord(env);
    ASSERT_TRUE(shortRecord.load());
    EXPECT_TRUE(shortRecord.FirstRun);
}

TEST_F(SettingsStoreTest, SystemProxyFillsOrFallsBack)
{
    // A proxy found by the query fills the address, port and user name.
    proxy = SystemProxy {QStringLiteral("proxy1"), 8080, QStringLiteral("u"), QStringLiteral("p")};
    TSettingsStore s(env);
    ASSERT_TRUE(s.load());
    EXPECT_EQ(s.config.ProxyAddress, QStringLiteral("proxy1"));
    EXPECT_EQ(s.config.ProxyPort, 8080);
    EXPECT_EQ(s.config.ProxyUserName, QStringLiteral("u"));

    // When the query fails, the system proxy is marked unavailable and ProxyMode falls back to
    // proxyDirect instead of proxyLikeSystem.
    proxy.reset();
    TSettingsStore failed(env);
    ASSERT_TRUE(failed.load());
    EXPECT_FALSE(failed.IEProxyAvailable);
    EXPECT_EQ(failed.config.ProxyMode, proxyDirect);
}

TEST_F(SettingsStoreTest, ProxyPasswordStaysOutOfTheRecord)
{
    TSettingsStore s(env);
    ASSERT_TRUE(s.load());
    s.config.ProxyMode = proxyCustom;
    s.config.ProxyPassword = QStringLiteral("s3cret");
    ASSERT_TRUE(s.save());
    // The saved record holds no password text and its length byte at 138 is 0; the password is in
    // the secret store under kSecretKey, and load() brings it back from there.
    const QByteArray record = *key().readBinary(QStringLiteral("Configuration"));
    EXPECT_FALSE(record.contains("s3cret"));
    EXPECT_EQ(static_cast<int>(record[138]), 0);
    EXPECT_EQ(secrets->read(TSettingsStore::kSecretKey), QStringLiteral("s3cret"));

    TSettingsStore again(env);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.config.ProxyPassword, QStringLiteral("s3cret"));

    // An old record with the password in it hands it to the secret store.
    TConfiguration legacy;
    legacy.ProxyMode = proxyCustom;
    legacy.ProxyPassword = QStringLiteral("old");
    // The record is planted directly while the DataVersion 14 from the save above is still in the
    // key, so load() accepts it.
    key().writeBinary(QStringLiteral("Configuration"), legacy.toBytes());
    TSettingsStore migrated(env);
    ASSERT_TRUE(migrated.load());
    EXPECT_EQ(migrated.config.ProxyPassword, QStringLiteral("old"));
    // load() keeps the old password, and save() then strips it from the record and writes it to
    // the secret store.
    ASSERT_TRUE(migrated.save());
    EXPECT_FALSE(key().readBinary(QStringLiteral("Configuration"))->contains("old"));
    EXPECT_EQ(secrets->read(TSettingsStore::kSecretKey), QStringLiteral("old"));
}

namespace {
// A desktop without a secret service, or one whose service refuses to store.
class NoSecretService : public platform::SecretStore {
public:
    // When answers is true, the service reports itself available but keeps nothing: reads find
    // nothing, and writes and removes fail.
    explicit NoSecretService(bool answers) : m_answers(answers) { }
    bool isAvailable() override { return m_answers; }
    std::optional<QString> read(const QString &) override { return std::nullopt; }
    bool write(const QString &, const QString &) override { return false; }
    bool remove(const QString &) override { return false; }

private:
    bool m_answers;
};
} // namespace

// Without a service that keeps it, the password stays in the user's record
// across runs instead of being dropped at the first save.
TEST_F(SettingsStoreTest, ProxyPasswordSurvivesWithoutASecretService)
{
    for (const bool answers : {false, true}) {
        SCOPED_TRACE(answers ? "service refuses to store" : "no service");
        env.secrets = std::make_shared<NoSecretService>(answers);
        TConfiguration legacy;
        legacy.ProxyMode = proxyCustom;
        legacy.ProxyUserName = QStringLiteral("me");
        legacy.ProxyPassword = QStringLiteral("old");
        // The current version makes load() take the planted record, password included.
        key().writeInt(QStringLiteral("DataVersion"), TConfiguration::kCurrentVersion);
        key().writeBinary(QStringLiteral("Configuration"), legacy.toBytes());

        TSettingsStore first(env);
        ASSERT_TRUE(first.load());
        EXPECT_EQ(first.config.ProxyPassword, QStringLiteral("old"));
        // The save cannot hand the password to the service, yet the second load still finds it,
        // although the service returns nothing.
        ASSERT_TRUE(first.save());
        TSettingsStore second(env);
        ASSERT_TRUE(second.load());
        EXPECT_EQ(second.config.ProxyPassword, QStringLiteral("old"));

        // A password typed in this session is kept the same way.
        second.config.ProxyPassword = QStringLiteral("new");
        ASSERT_TRUE(second.save());
        TSettingsStore third(env);
        ASSERT_TRUE(third.load());
        EXPECT_EQ(third.config.ProxyPassword, QStringLiteral("new"));
    }
}

TEST_F(SettingsStoreTest, StartWithLoginEntryFollowsTheFlag)
{
    TSettingsStore s(env);
    ASSERT_TRUE(s.load());
    // The entry is looked up by kAutostartName in the fixture's autostart folder.
    platform::AutostartEntry entry(TSettingsStore::kAutostartName, env.autostartDir);
    s.config.StartWithWindows = true;
    ASSERT_TRUE(s.save());
    ASSERT_TRUE(entry.exists());
    // Its command line starts with the program path; clearing the flag and saving again removes
    // the entry.
    EXPECT_EQ(entry.commandLine()->value(0), env.programPath);
    s.config.StartWithWindows = false;
    ASSERT_TRUE(s.save());
    EXPECT_FALSE(entry.exists());
}

TEST_F(SettingsStoreTest, SaveReportsAFailedWrite)
{
    TSettingsStore s(env);
    ASSERT_TRUE(s.load());
    ASSERT_TRUE(s.save());
    // A folder where the key's value file belongs makes every write fail.
    QDir keyDir(env.registryRoot);
    // Walks the registry root recursively and collects each file named values.json.
    const QStringList found = [&] {
        QStringList files;
        std::function<void(const QString &)> walk = [&](const QString &path) {
            for (const QFileInfo &info : QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
                if (info.isDir())
                    walk(info.filePath());
                else if (info.fileName() == QLatin1String("values.json"))
                    files << info.filePath();
            }
        };
        walk(keyDir.path());
        return files;
    }();
    // After one save the registry holds exactly one such file, which is then replaced by a
    // directory of the same name.
    ASSERT_EQ(found.size(), 1);
    ASSERT_TRUE(QFile::remove(found[0]));
    ASSERT_TRUE(QDir().mkdir(found[0]));
    // save() has to report the failed write by returning false.
    EXPECT_FALSE(s.save());
}

TEST(SystemProxy, ListParser)
{
    struct Case {
        const char *list;
        const char *host;
        int port;
    };
    // The http entry is picked from a space-separated list of scheme=host:port entries, wherever
    // it stands in the list.
    const Case ok[] = {{"http=proxy1:8080 ftp=proxy2:21", "proxy1", 8080},
                       {"ftp=a:1 http=b.example:3128", "b.example", 3128}};
    for (const Case &c : ok) {
        const auto r = parseHttpProxyList(QString::fromLatin1(c.list));
        ASSERT_TRUE(r.has_value()) << c.list;
        EXPECT_EQ(r->first, QString::fromLatin1(c.host));
        EXPECT_EQ(r->second, c.port);
    }
    // Refused: no scheme, no port, a port that is not a number, port 0, and an empty list.
    for (const char *bad : {"proxy1:8080", "http=proxy1", "http=proxy1:abc", "http=proxy1:0", ""})
        EXPECT_FALSE(parseHttpProxyList(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(SystemProxy, QueryRules)
{
    // No setting at all means the query failed; a setting with the proxy off gives an empty host
    // and port 80.
    EXPECT_FALSE(interpretProxySetting(std::nullopt).has_value());
    const auto direct = interpretProxySetting(SystemProxySetting {});
    ASSERT_TRUE(direct.has_value());
    EXPECT_TRUE(direct->host.isEmpty());
    EXPECT_EQ(direct->port, 80);
    // With the proxy on, a list without an http= entry fails; with one, the host comes from that
    // entry and the user name from the setting.
    EXPECT_FALSE(interpretProxySetting(SystemProxySetting {true, QStringLiteral("proxy1:8080"), {}, {}}));
    const auto named =
        interpretProxySetting(SystemProxySetting {true, QStringLiteral("http=p:81"), QStringLiteral("u"), {}});
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->host, QStringLiteral("p"));
    EXPECT_EQ(named->userName, QStringLiteral("u"));

    // The http_proxy variable is read as a URL, with the user and password taken from its user
    // info; it is unset at the end so that later tests do not see it.
    qputenv("http_proxy", "http://user:pw@cache.example:3128/");
    auto fromEnv = querySystemProxy();
    ASSERT_TRUE(fromEnv.has_value());
    EXPECT_EQ(fromEnv->host, QStringLiteral("cache.example"));
    EXPECT_EQ(fromEnv->port, 3128);
    EXPECT_EQ(fromEnv->password, QStringLiteral("pw"));
    qputenv("http_proxy", "cache.example");
    EXPECT_FALSE(querySystemProxy().has_value()); // no port: the query fails
    qunsetenv("http_proxy");
}

TEST(SettingsHelpers, CommaTextRoundTrip)
{
    const QStringList list = {QStringLiteral("eTrade\thttp://a/"), QStringLiteral("with, comma"),
                              QStringLiteral("say \"hi\"")};
    // The list holds a tab, a comma and double quotes, each of which must survive the round trip;
    // a quoted entry keeps its inner space.
    const QString text = toCommaText(list);
    EXPECT_EQ(fromCommaText(text), list);
    EXPECT_EQ(fromCommaText(QStringLiteral("a,\"b c\",d")), QStringList({"a", "b c", "d"}));
}

TEST(SettingsHelpers, FirstRunWindowSize)
{
    // Both expectations fit a rect 95% of the screen's width and 85% of its height, centred on it:
    // 1000 wide gives 950 at x 25, and 800 high gives 680 at y 60; 1280 by 1024 at x 1920 gives
    // 1216 at x 1952 and 870 at y 77.
    EXPECT_EQ(firstRunMainWindowRect(QRect(0, 0, 1000, 800)), QRect(25, 60, 950, 680));
    EXPECT_EQ(firstRunMainWindowRect(QRect(1920, 0, 1280, 1024)), QRect(1952, 77, 1216, 870));
}

// Whether or not a secret service runs here, the desktop store answers
// instead of hanging, and a round trip works when it is available.
TEST(SecretStore, DesktopStoreAnswers)
{
    auto store = platform::makeDesktopSecretStore(QStringLiteral("stockharbour-tests"));
    if (!store->isAvailable()) {
        EXPECT_FALSE(store->read(QStringLiteral("k")).has_value());
        EXPECT_FALSE(store->write(QStringLiteral("k"), QStringLiteral("v")));
        return;
    }
    // The test entry is removed again at the end, and a read afterwards must find nothing.
    ASSERT_TRUE(store->write(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(store->read(QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_TRUE(store->remove(QStringLiteral("k")));
    EXPECT_FALSE(store->read(QStringLiteral("k")).has_value());
}
