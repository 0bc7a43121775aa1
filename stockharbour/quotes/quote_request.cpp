/*
 * Keeps the quote server's base address in the registry and builds the request URL from it.
 * normalize decides what a usable base is, and both load and save go through it. Only normalized
 * text is ever written, and a bad stored value falls back to the default.
 */
#include "stockharbour/quotes/quote_request.h"

#include "platform/core/registry_store.h"
#include "stockharbour/quotes/url_encoder.h"

namespace stockharbour {

namespace {
const char kProgramKey[] = "SOFTWARE\\Marrowby\\Stockharbour";
}

QString QuoteServerAddress::defaultBase()
{
    return QStringLiteral("http://download.finance.yahoo.com");
}

QString QuoteServerAddress::registryValueName()
{
    return QStringLiteral("QuoteServer");
}

QString QuoteServerAddress::normalize(const QString &text)
{
    // StrictMode makes QUrl reject text it would otherwise repair, and a host is required.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return {};
    // Only scheme and authority: the path and query of the request are fixed.
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() ||
        (!url.path().isEmpty() && url.path() != u"/"))
        return {};
    // RemovePath drops a lone "/", so a base given with a trailing slash is stored without it and
    // the request path can be appended directly.
    return url.adjusted(QUrl::RemovePath).toString();
}

namespace {
platform::RegistryStore storeAt(const QString &root)
{
    // An empty root selects the store's default location.
    return root.isEmpty() ? platform::RegistryStore() : platform::RegistryStore(root);
}
} // namespace

QString QuoteServerAddress::load(const QString &registryRoot)
{
    const platform::RegistryKey key = storeAt(registryRoot).openKey(QString::fromLatin1(kProgramKey));
    if (key.isValid()) {
        if (const auto stored = key.readString(registryValueName())) {
            const QString base = normalize(*stored);
            if (!base.isEmpty())
                return base;
        }
    }
    return defaultBase();
}

bool QuoteServerAddress::save(const QString &base, const QString &registryRoot)
{
    const QString normalized = normalize(base);
    if (normalized.isEmpty())
        return false;
    platform::RegistryKey key = storeAt(registryRoot).createKey(QString::fromLatin1(kProgramKey));
    return key.isValid() && key.writeString(registryValueName(), normalized);
}

QString quoteRequestUrl(const QString &base, const QStringList &symbols)
{
    QStringList present;
    for (const QString &s : symbols) {
        if (!s.isEmpty())
            present.append(s);
    }
    // parseQuoteFields reads the fields in the order these format letters request, so the two must
    // change together.
    return base + QStringLiteral("/d/quotes.csv?s=") + QString::fromLatin1(encodeUrlText(present.join(u' '))) +
        QStringLiteral("&f=nsabd1t1mwl1vop&e=.csv");
}

} // namespace stockharbour
