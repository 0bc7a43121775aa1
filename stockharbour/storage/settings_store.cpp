/*
 * Loads and saves the per-user settings in the registry store, routing the proxy password through
 * a secret store and the start-at-login choice through an autostart entry. load fills config from
 * the packed record, pulls the password from the secret store, then lets refreshSystemProxy
 * overwrite the proxy fields when the system choice is active. save works in reverse: it takes the
 * password out before packing the record, writes the values in a fixed order, then updates
 * autostart and InstDir.
 */
#include "stockharbour/storage/settings_store.h"

#include "stockharbour/quotes/comma_text.h"

#include "platform/core/autostart_entry.h"
#include "platform/core/special_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace stockharbour {

const QString TSettingsStore::kRegistryKey = QStringLiteral("SOFTWARE\\Marrowby\\Stockharbour");
const QString TSettingsStore::kAutostartName = QStringLiteral("Stockharbour");
const QString TSettingsStore::kSecretKey = QStringLiteral("ProxyPassword");

namespace {
const QString kDataVersion = QStringLiteral("DataVersion");
const QString kConfiguration = QStringLiteral("Configuration");
const QString kDataFileName = QStringLiteral("DataFileName");
const QString kAlarmWavBelow = QStringLiteral("AlarmWavBelow");
const QString kAlarmWavAbove = QStringLiteral("AlarmWavAbove");
const QString kTradeSites = QStringLiteral("TradeSites");
const QString kInstDir = QStringLiteral("InstDir");
} // namespace

SettingsEnvironment SettingsEnvironment::system()
{
    SettingsEnvironment env;
    env.programFolder = platform::SpecialFolders::programFolder();
    // Later code appends file names such as "AlarmLow.wav" directly, so the separator is ensured
    // here.
    if (!env.programFolder.endsWith(QLatin1Char('/')))
        env.programFolder += QLatin1Char('/');
    // Without an application instance, the login entry gets an empty program path.
    env.programPath = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    env.documentsFolder = platform::SpecialFolders::documents();
    env.proxyQuery = querySystemProxy;
    env.secrets = platform::makeDesktopSecretStore(QStringLiteral("Stockharbour"));
    return env;
}

TSettingsStore::TSettingsStore(SettingsEnvironment environment) : m_env(std::move(environment))
{
    // Filling the gaps here lets later code call proxyQuery and secrets without null checks.
    if (!m_env.proxyQuery)
        m_env.proxyQuery = querySystemProxy;
    if (!m_env.secrets)
        m_env.secrets = std::make_shared<platform::MemorySecretStore>();
}

bool TSettingsStore::load()
{
    platform::RegistryStore store(m_env.registryRoot.isEmpty() ? platform::RegistryStore::defaultRoot()
                                                               : m_env.registryRoot);
    bool created = false;
    platform::RegistryKey key = store.createKey(kRegistryKey, &created);
    if (!key.isValid())
        return false;
    // A key that had to be created means nothing was stored yet.
    FirstRun = created;

    config = TConfiguration::defaults();
    const auto version = key.readInt(kDataVersion);
    const auto record = key.readBinary(kConfiguration);
    // A missing or mismatched DataVersion, a missing record, or a record of the wrong size all
    // fall back to defaults and count as a first run.
    if (!version || *version != TConfiguration::kCurrentVersion || !record || !config.fromBytes(*record)) {
        config = TConfiguration::defaults();
        FirstRun = true;
    }

    // A password found in the record moves to the secret service only when
    // that service has taken it; otherwise it stays in the record, the user's
    // own private store, and the next save writes it there again.
    if (config.ProxyPassword.isEmpty() && m_env.secrets->isAvailable())
        config.ProxyPassword = m_env.secrets->read(kSecretKey).value_or(QString());

    // Runs after the password read, so in system mode the desktop's credentials replace the stored
    // ones. With no system proxy, the mode falls back to direct.
    refreshSystemProxy();

    const auto dataFile = key.readString(kDataFileName);
    // defaultDataFolder, which may create a folder, runs only when no name is stored.
    DataFileName = dataFile ? *dataFile : defaultDataFolder() + QStringLiteral("/Stocks.shd");
    const auto below = key.readString(kAlarmWavBelow);
    AlarmWavBelow = below ? *below : m_env.programFolder + QStringLiteral("AlarmLow.wav");
    const auto above = key.readString(kAlarmWavAbove);
    AlarmWavAbove = above ? *above : m_env.programFolder + QStringLiteral("AlarmHi.wav");
    const auto sites = key.readString(kTradeSites);
    tradeSites = sites ? fromCommaText(*sites) : defaultTradeSites();
    return true;
}

bool TSettingsStore::refreshSystemProxy()
{
    const auto proxy = m_env.proxyQuery();
    IEProxyAvailable = proxy.has_value();
    if (proxy) {
        // Only the system mode takes the desktop's values; a custom proxy keeps its own even when
        // a system proxy is found.
        if (config.ProxyMode == proxyLikeSystem) {
            config.ProxyAddress = proxy->host.left(128);
            config.ProxyPort = proxy->port;
            config.ProxyUserName = proxy->userName.left(64);
            config.ProxyPassword = proxy->password.left(64);
        }
    } else if (config.ProxyMode == proxyLikeSystem) {
        // The next save then stores direct as the mode.
        config.ProxyMode = proxyDirect;
    }
    return IEProxyAvailable;
}

bool TSettingsStore::save()
{
    platform::RegistryStore store(m_env.registryRoot.isEmpty() ? platform::RegistryStore::defaultRoot()
                                                               : m_env.registryRoot);
    platform::RegistryKey key = store.createKey(kRegistryKey);
    // A failed key makes every write below short-circuit, but the autostart entry is still
    // updated.
    bool ok = key.isValid();

    // The record drops the password only once the secret service holds it:
    // a password is never erased before it is kept elsewhere.
    TConfiguration stored = config;
    bool inSecretStore = false;
    if (m_env.secrets->isAvailable()) {
        // With an empty password the stored secret is deleted. A successful removal also counts as
        // held, since the record's field is empty anyway.
        inSecretStore = config.ProxyPassword.isEmpty() ? m_env.secrets->remove(kSecretKey)
                                                       : m_env.secrets->write(kSecretKey, config.ProxyPassword);
    }
    if (inSecretStore)
        stored.ProxyPassword.clear();

    // The chain stops at the first failed write, and later values are not attempted.
    ok = ok && key.writeInt(kDataVersion, TConfiguration::kCurrentVersion);
    ok = ok && key.writeBinary(kConfiguration, stored.toBytes());
    ok = ok && key.writeString(kDataFileName, DataFileName);
    ok = ok && key.writeString(kAlarmWavBelow, AlarmWavBelow);
    ok = ok && key.writeString(kAlarmWavAbove, AlarmWavAbove);
    ok = ok && key.writeString(kTradeSites, toCommaText(tradeSites));

    platform::AutostartEntry entry(
        kAutostartName, m_env.autostartDir.isEmpty() ? platform::AutostartEntry::defaultDir() : m_env.autostartDir);
    // Runs whatever ok is, so the login entry follows the setting even when the registry writes
    // failed.
    if (config.StartWithWindows)
        entry.set(m_env.programPath, {});
    else if (entry.exists())
        entry.remove();
    if (key.isValid())
        key.writeString(kInstDir, m_env.programFolder);
    return ok;
}

QString TSettingsStore::defaultDataFolder() const
{
    QString result;
    QString documents = m_env.documentsFolder;
    // Lengths of three or less, such as an empty or bare-root documents path, are not used.
    if (documents.length() > 3) {
        if (!documents.endsWith(QLatin1Char('/')))
            documents += QLatin1Char('/');
        const QString folder = documents + QStringLiteral("Stockharbour Data");
        QDir().mkpath(folder);
        const QFileInfo info(folder);
        // Executable on a folder means it can be entered. A folder that could not be made or
        // entered leaves result empty.
        if (info.isDir() && info.isExecutable())
            result = folder;
    }
    // Falls back to the program folder without its trailing separators, so callers can append
    // "/Stocks.shd" just as they do for the documents folder.
    if (result.length() < 3) {
        result = m_env.programFolder;
        while (result.length() > 1 && result.endsWith(QLatin1Char('/')))
            result.chop(1);
    }
    return result;
}

QStringList TSettingsStore::defaultTradeSites()
{
    const QChar tab = QLatin1Char('\t');
    return {
        QStringLiteral("eTrade") + tab + QStringLiteral("https://us.etrade.com/home"),
        QStringLiteral("AmeriTrade") + tab + QStringLiteral("https://www.tdameritrade.com/home.page"),
        QStringLiteral("Datek") + tab + QStringLiteral("http://www.datek.com/"),
        QStringLiteral("Schwab") + tab +
            QStringLiteral("https://client.schwab.com/Login/SignOn/CustomerCenterLogin.aspx"),
        QStringLiteral("DLJ Direct") + tab + QStringLiteral("http://www.dljdirect.com/"),
        QStringLiteral("SWST") + tab + QStringLiteral("http://www.swst.com/"),
        QStringLiteral("FBR") + tab + QStringLiteral("https://www.fbr.com/"),
    };
}

QRect firstRunMainWindowRect(const QRect &monitor)
{
    // Uses integer arithmetic: a 1920x1080 monitor at 0,0 gives 1824x918 placed at (48, 81).
    const int width = monitor.width() * 95 / 100;
    const int height = monitor.height() * 85 / 100;
    return QRect(monitor.x() + (monitor.width() - width) / 2, monitor.y() + (monitor.height() - height) / 2, width,
                 height);
}

} // namespace stockharbour
