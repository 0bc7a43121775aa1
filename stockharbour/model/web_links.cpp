/*
 * Builds outside addresses from host roots and fixed path templates. Each address is a host
 * stripped of its trailing slashes plus a path or query whose variable parts are encoded by
 * encodeUrlText. The trading-site helpers convert between stored "name TAB address" entries and
 * edited rows, and keep the default entry's index in step with the rows that survive.
 */
#include "stockharbour/model/web_links.h"

#include "stockharbour/quotes/url_encoder.h"

namespace stockharbour::WebLinks {

namespace {

// The array position is the index that linkEntry and linkAddress take. The last field picks
// hosts.finance when true and hosts.news otherwise.
constexpr LinkEntry kLinks[kLinkCount] = {
    {"&Chart", "Chart", "/q?s=%0:s&d=b", true},
    {"&News", "News", "/n/%1:s/%0:s.html", false},
    {"&Profile", "Company profile", "/p/%1:s/%0:s.html", false},
    {"&Research", "Research detail", "/z/a/%1:s/%0:s.html", false},
    {"&Insider", "Insider trades", "/t/%1:s/%0:s.html", false},
    {"&SEC filing", "SEC filing", "/e/l/%1:s/%0:s.html", false},
};

QString encoded(const QString &text)
{
    // The encoder's bytes are read as Latin-1, one character per byte.
    return QString::fromLatin1(encodeUrlText(text));
}

QString withoutSlash(QString host)
{
    // Removes every trailing slash, so a host entered with one or more trailing '/' joins a path's
    // leading slash without doubling it.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

} // namespace

const LinkEntry &linkEntry(int index)
{
    // Unlike linkAddress, this does not check the index: it must lie in 0..kLinkCount-1.
    return kLinks[index];
}

QString linkAddress(int index, const QString &symbol, const Hosts &hosts)
{
    if (index < 0 || index >= kLinkCount)
        return {};
    // Trimming and lower-casing first means "MSFT " and "msft" give the same address. A blank
    // symbol yields an empty address.
    const QString lower = symbol.trimmed().toLower();
    if (lower.isEmpty())
        return {};
    const LinkEntry &entry = kLinks[index];
    QString path = QString::fromLatin1(entry.pathTemplate);
    // Example: symbol "ibm" with the template "/n/%1:s/%0:s.html" gives "/n/i/ibm.html".
    path.replace(QLatin1String("%0:s"), encoded(lower));
    // The first character of the lower-case symbol, itself encoded so the
    // address stays valid for a symbol that starts with a sign.
    path.replace(QLatin1String("%1:s"), encoded(lower.left(1)));
    return withoutSlash(entry.onFinanceHost ? hosts.finance : hosts.news) + path;
}

QString lookupAddress(const QString &searchText, const Hosts &hosts)
{
    // The search text is encoded as it stands, without trimming or lower-casing.
    return withoutSlash(hosts.finance) + QStringLiteral("/l?s=") + encoded(searchText);
}

const QStringList &realTimePageTypes()
{
    static const QStringList types = {
        QStringLiteral("Quote"), QStringLiteral("Profile"), QStringLiteral("History"),     QStringLiteral("News"),
        QStringLiteral("Chart"), QStringLiteral("Zacks"),   QStringLiteral("MarketGuide"), QStringLiteral("StockTalk"),
    };
    return types;
}

QString realTimeAddress(const QString &symbol, const QString &pageType, const Hosts &hosts)
{
    return withoutSlash(hosts.realTime) + QStringLiteral("/rt/frt/quotes?symbol=") + encoded(symbol) +
        QStringLiteral("&type=") + encoded(pageType);
}

QString signUpAddress(const Hosts &hosts)
{
    return withoutSlash(hosts.realTime) + QStringLiteral("/dl/frt/register");
}

QString normalizeAddress(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1String("://")))
        return trimmed;
    return QStringLiteral("http://") + trimmed;
}

TradeSite parseTradeSite(const QString &entry)
{
    const int tab = entry.indexOf(QLatin1Char('\t'));
    // Only the first TAB splits the entry; any later TABs stay in the address.
    if (tab < 0)
        return {entry, entry};
    return {entry.left(tab), entry.mid(tab + 1)};
}

std::vector<TradeSite> parseTradeSites(const QStringList &entries)
{
    std::vector<TradeSite> sites;
    for (const QString &entry : entries)
        sites.push_back(parseTradeSite(entry));
    return sites;
}

TradeSiteList rebuildTradeSites(const std::vector<TradeSite> &rows, int defaultRow)
{
    TradeSiteList list;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const TradeSite &site = rows[static_cast<size_t>(row)];
        // Blank-address rows are skipped before the default is matched, so a default on a dropped
        // row leaves defaultIndex at -1. Example: rows 0 (blank address), 1 and 2 with defaultRow
        // 2 give defaultIndex 1.
        if (site.address.trimmed().isEmpty())
            continue;
        if (row == defaultRow)
            list.defaultIndex = static_cast<int>(list.entries.size());
        // A TAB inside the name would split the entry in the wrong place.
        QString name = site.name;
        name.replace(QLatin1Char('\t'), QLatin1Char(' '));
        list.entries << name + QLatin1Char('\t') + site.address.trimmed();
    }
    return list;
}

QString tradeHint(const QStringList &entries, int defaultIndex)
{
    // An index out of range, including -1 for no default, gives the generic hint.
    if (defaultIndex < 0 || defaultIndex >= entries.size())
        return QStringLiteral("Online trading sites");
    const QString name = parseTradeSite(entries.at(defaultIndex)).name;
    return name + QStringLiteral("|Go to login page of ") + name;
}

} // namespace stockharbour::WebLinks
