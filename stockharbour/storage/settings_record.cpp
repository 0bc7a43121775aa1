/*
 * Packs TConfiguration into its fixed-size binary record and reads it back. Integers are
 * little-endian 32-bit, booleans take one byte, and strings are a length byte followed by the
 * encoded bytes. Reserved areas are copied through untouched. toBytes and fromBytes must both use
 * the offsets below.
 */
#include "stockharbour/storage/settings_record.h"

#include "platform/core/text_codec.h"

#include <QtEndian>

#include <cstring>

namespace stockharbour {

namespace {

constexpr int kOffProxyMode = 0;
constexpr int kOffProxyNoCache = 4;
// The address takes a length byte plus 128 bytes (5..133), so the port starts at 134.
constexpr int kOffProxyAddress = 5; // 1 + 128
constexpr int kOffProxyPort = 134;
// The password (138..202) and the user name (203..267) each take 65 bytes, which places the flags
// at 268.
constexpr int kOffProxyPassword = 138; // 1 + 64
constexpr int kOffProxyUserName = 203; // 1 + 64
constexpr int kOffFlags = 268; // 268..283, one byte each
constexpr int kOffReserved284 = 284;
constexpr int kOffDefaultTradeSite = 288;
// Each rectangle is four integers, 16 bytes: main 292..307, log 308..323, alert 324..339. The
// three maximized bytes follow at 340..342.
constexpr int kOffMainRect = 292;
constexpr int kOffLogRect = 308;
constexpr int kOffAlertRect = 324;
constexpr int kOffMaximized = 340;
// 383 reserved bytes starting at 343 end the record at 726, which is kSize.
constexpr int kOffReserved343 = 343;

void putInt(char *data, int offset, qint32 value)
{
    qToLittleEndian(value, data + offset);
}

qint32 getInt(const char *data, int offset)
{
    return qFromLittleEndian<qint32>(data + offset);
}

void putShortString(char *data, int offset, int capacity, const QString &text)
{
    // The encoded bytes are cut to the capacity. With capacities of 128 or less, the count fits
    // the single length byte.
    QByteArray bytes = platform::Cp1252::fromUnicode(text).left(capacity);
    data[offset] = static_cast<char>(bytes.size());
    std::memcpy(data + offset + 1, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString getShortString(const char *data, int offset, int capacity)
{
    // The stored length is clamped, so a length byte of 200 in a 64-byte field reads only 64 bytes
    // and never runs into the next field.
    const int length = qMin(static_cast<int>(static_cast<unsigned char>(data[offset])), capacity);
    return platform::Cp1252::toUnicode(data + offset + 1, length);
}

void putRect(char *data, int offset, const StoredRect &r)
{
    putInt(data, offset, r.left);
    putInt(data, offset + 4, r.top);
    putInt(data, offset + 8, r.right);
    putInt(data, offset + 12, r.bottom);
}

StoredRect getRect(const char *data, int offset)
{
    return {getInt(data, offset), getInt(data, offset + 4), getInt(data, offset + 8), getInt(data, offset + 12)};
}

} // namespace

QByteArray TConfiguration::toBytes() const
{
    // The buffer starts zero-filled, so string bytes past each length come out as zeros.
    QByteArray bytes(kSize, '\0');
    char *d = bytes.data();
    putInt(d, kOffProxyMode, ProxyMode);
    d[kOffProxyNoCache] = ProxyNoCache ? 1 : 0;
    putShortString(d, kOffProxyAddress, 128, ProxyAddress);
    putInt(d, kOffProxyPort, ProxyPort);
    putShortString(d, kOffProxyPassword, 64, ProxyPassword);
    putShortString(d, kOffProxyUserName, 64, ProxyUserName);
    // Slot 10 has no field and sits at byte 278.
    const bool flags[16] = {AlarmFlashTray,   AlarmShowStocks, AlarmPlaySound, StartMinimized,
                            StartWithWindows, StartOffline,    StartUpdate,    ConfirmDelPortfolio,
                            ConfirmDelStock,  ConfirmReload,   false,          DisplayTotals,
                            DisplaySummary,   DisplayIndexes,  DisplayWizard,  DisabledIfSS};
    for (int i = 0; i < 16; ++i)
        d[kOffFlags + i] = flags[i] ? 1 : 0;
    // Byte 278 is also flag slot 10. This line must follow the flag loop, which wrote 0 there, so
    // that the reserved byte survives a round trip.
    d[278] = static_cast<char>(reserved278);
    std::memcpy(d + kOffReserved284, reserved284.data(), reserved284.size());
    putInt(d, kOffDefaultTradeSite, DefaultTradeSite);
    putRect(d, kOffMainRect, MainWindowRect);
    putRect(d, kOffLogRect, LogWindowRect);
    putRect(d, kOffAlertRect, AlertWindowRect);
    d[kOffMaximized] = MainWindowMaximized ? 1 : 0;
    d[kOffMaximized + 1] = LogWindowMaximized ? 1 : 0;
    d[kOffMaximized + 2] = AlertWindowMaximized ? 1 : 0;
    std::memcpy(d + kOffReserved343, reserved343.data(), reserved343.size());
    return bytes;
}

bool TConfiguration::fromBytes(const QByteArray &bytes)
{
    // Checked before any field changes, so a record that is too short or too long leaves the
    // object as it was.
    if (bytes.size() != kSize)
        return false;
    const char *d = bytes.constData();
    ProxyMode = getInt(d, kOffProxyMode);
    ProxyNoCache = d[kOffProxyNoCache] != 0;
    ProxyAddress = getShortString(d, kOffProxyAddress, 128);
    ProxyPort = getInt(d, kOffProxyPort);
    ProxyPassword = getShortString(d, kOffProxyPassword, 64);
    ProxyUserName = getShortString(d, kOffProxyUserName, 64);
    bool *flags[16] = {&AlarmFlashTray,   &AlarmShowStocks, &AlarmPlaySound, &StartMinimized,
                       &StartWithWindows, &StartOffline,    &StartUpdate,    &ConfirmDelPortfolio,
                       &ConfirmDelStock,  &ConfirmReload,   nullptr,         &DisplayTotals,
                       &DisplaySummary,   &DisplayIndexes,  &DisplayWizard,  &DisabledIfSS};
    // Slot 10 is skipped here; byte 278 is read into reserved278 below instead.
    for (int i = 0; i < 16; ++i)
        if (flags[i])
            *flags[i] = d[kOffFlags + i] != 0;
    reserved278 = static_cast<quint8>(d[278]);
    std::memcpy(reserved284.data(), d + kOffReserved284, reserved284.size());
    DefaultTradeSite = getInt(d, kOffDefaultTradeSite);
    MainWindowRect = getRect(d, kOffMainRect);
    LogWindowRect = getRect(d, kOffLogRect);
    AlertWindowRect = getRect(d, kOffAlertRect);
    MainWindowMaximized = d[kOffMaximized] != 0;
    LogWindowMaximized = d[kOffMaximized + 1] != 0;
    AlertWindowMaximized = d[kOffMaximized + 2] != 0;
    std::memcpy(reserved343.data(), d + kOffReserved343, reserved343.size());
    return true;
}

} // namespace stockharbour
