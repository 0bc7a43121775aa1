#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace stockharbour {

// The outside pages the program opens: the six web links of a symbol, the
// symbol lookup, the real-time quote request and its sign-up page, the
// splits calendar, and the trading-site list with its default entry.
namespace WebLinks {

// Scheme and host of each outside service; the defaults work out of the box
// and the settings may name others.
struct Hosts {
    QString finance = QStringLiteral("https://finance.yahoo.com");
    QString news = QStringLiteral("https://biz.yahoo.com");
    QString realTime = QStringLiteral("https://www.freerealtime.com");
    QString splitsCalendar = QStringLiteral("https://biz.yahoo.com/c/s.html");
};

struct LinkEntry {
    const char *caption;
    const char *hint;
    const char *pathTemplate; // %0:s the encoded symbol, %1:s its first character
    bool onFinanceHost;
};
constexpr int kLinkCount = 6;
const LinkEntry &linkEntry(int index);

// The page of web link `index` (0..5) for a symbol; empty for an empty one.
QString linkAddress(int index, const QString &symbol, const Hosts &hosts = {});
QString lookupAddress(const QString &searchText, const Hosts &hosts = {});

// Page types of the real-time quote request, "Quote" first.
const QStringList &realTimePageTypes();
QString realTimeAddress(const QString &symbol, const QString &pageType, const Hosts &hosts = {});
QString signUpAddress(const Hosts &hosts = {});

// Trimmed, with "http://" in front when the text holds no "://".
QString normalizeAddress(const QString &address);

// One trading site; an entry without a TAB is both name and address.
struct TradeSite {
    QString name;
    QString address;
    friend bool operator==(const TradeSite &, const TradeSite &) = default;
};
TradeSite parseTradeSite(const QString &entry);
std::vector<TradeSite> parseTradeSites(const QStringList &entries);

// The list rebuilt from edited rows: rows without an address are dropped,
// the rest become name TAB address in order; `defaultRow` becomes the index
// among the kept rows, -1 when its row was dropped or none was marked.
struct TradeSiteList {
    QStringList entries;
    int defaultIndex = -1;
};
TradeSiteList rebuildTradeSites(const std::vector<TradeSite> &rows, int defaultRow);

// The Trade button's hint for the list and its default index.
QString tradeHint(const QStringList &entries, int defaultIndex);

} // namespace WebLinks
} // namespace stockharbour
