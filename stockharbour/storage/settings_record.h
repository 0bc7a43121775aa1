#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <array>

namespace stockharbour {

// Left, top, right, bottom as stored.
struct StoredRect {
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
    friend bool operator==(const StoredRect &, const StoredRect &) = default;
};

enum ProxyModeValue : qint32 { proxyDirect = 0, proxyLikeSystem = 1, proxyCustom = 2 };

// The packed 726-byte Configuration record. Strings hold at most their
// capacity (128 or 64 characters). Reserved bytes are kept so a record read
// and written again is unchanged.
struct TConfiguration {
    static constexpr int kSize = 726;
    static constexpr int kCurrentVersion = 14;

    qint32 ProxyMode = proxyLikeSystem;
    bool ProxyNoCache = false;
    QString ProxyAddress;
    qint32 ProxyPort = 80;
    // Empty in the stored record once the secret service holds it; kept there
    // where no secret service runs.
    QString ProxyPassword;
    QString ProxyUserName;
    bool AlarmFlashTray = true;
    bool AlarmShowStocks = true;
    bool AlarmPlaySound = true;
    bool StartMinimized = false;
    bool StartWithWindows = false;
    bool StartOffline = false;
    bool StartUpdate = true;
    bool ConfirmDelPortfolio = true;
    bool ConfirmDelStock = true;
    bool ConfirmReload = true;
    bool DisplayTotals = true;
    bool DisplaySummary = true;
    bool DisplayIndexes = true;
    bool DisplayWizard = true;
    bool DisabledIfSS = false;
    qint32 DefaultTradeSite = -1;
    StoredRect MainWindowRect;
    StoredRect LogWindowRect;
    StoredRect AlertWindowRect;
    bool MainWindowMaximized = false;
    bool LogWindowMaximized = false;
    bool AlertWindowMaximized = false;

    // Reserved areas: byte 278, bytes 284..287 and 343..725.
    quint8 reserved278 = 0;
    std::array<char, 4> reserved284 {};
    std::array<char, 383> reserved343 {};

    // The record as stored (exactly kSize bytes).
    QByteArray toBytes() const;
    // False (and the record untouched) unless `bytes` holds exactly kSize bytes.
    bool fromBytes(const QByteArray &bytes);

    static TConfiguration defaults() { return {}; }
};

} // namespace stockharbour
