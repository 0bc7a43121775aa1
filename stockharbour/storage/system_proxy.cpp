/*
 * Finds the desktop's HTTP proxy and reduces it to host, port and credentials.
 * readSystemProxySetting prefers the http_proxy environment variable over the system proxy query
 * and encodes either as an "http=host:port" list. interpretProxySetting parses that list back, so
 * both sources pass through the same port check.
 */
#include "stockharbour/storage/system_proxy.h"

#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QUrl>

namespace stockharbour {

std::optional<std::pair<QString, int>> parseHttpProxyList(const QString &list)
{
    // "https=" does not contain "http=", so only the plain HTTP entry is found: "http=p:8080
    // https=q:443" gives ("p", 8080).
    const int at = list.indexOf(QLatin1String("http="));
    if (at < 0)
        return std::nullopt;
    QString entry = list.mid(at + 5);
    const int blank = entry.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        entry.truncate(blank);
    const int colon = entry.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    bool ok = false;
    int port = entry.mid(colon + 1).toInt(&ok, 10);
    if (!ok)
        port = 0;
    // A missing, non-numeric or non-positive port refuses the list, so "http=p:abc" yields
    // nothing.
    if (port <= 0)
        return std::nullopt;
    return std::make_pair(entry.left(colon), port);
}

std::optional<SystemProxy> interpretProxySetting(const std::optional<SystemProxySetting> &setting)
{
    if (!setting)
        return std::nullopt;
    SystemProxy proxy;
    // A setting without a named proxy is reported as an available proxy with default fields, not
    // as absent.
    if (!setting->namedProxy)
        return proxy;
    auto hostPort = parseHttpProxyList(setting->proxyList);
    if (!hostPort)
        return std::nullopt;
    proxy.host = hostPort->first;
    proxy.port = hostPort->second;
    proxy.userName = setting->userName;
    proxy.password = setting->password;
    return proxy;
}

std::optional<SystemProxySetting> readSystemProxySetting()
{
    SystemProxySetting setting;
    QByteArray variable = qgetenv("http_proxy");
    if (variable.isEmpty())
        variable = qgetenv("HTTP_PROXY");
    if (!variable.isEmpty()) {
        QString text = QString::fromLocal8Bit(variable).trimmed();
        // A scheme is added so that QUrl reads "proxy:3128" as host and port rather than as a
        // scheme and path.
        if (!text.contains(QLatin1String("://")))
            text.prepend(QLatin1String("http://"));
        const QUrl url(text);
        setting.namedProxy = true;
        // A URL without a port is written without one, so the list parser
        // refuses it as it refuses any list without a port.
        setting.proxyList =
            QStringLiteral("http=") + url.host() + (url.port() > 0 ? QStringLiteral(":%1").arg(url.port()) : QString());
        setting.userName = url.userName();
        setting.password = url.password();
        return setting;
    }
    const auto proxies =
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(QUrl(QStringLiteral("http://example.invalid/"))));
    for (const QNetworkProxy &p : proxies) {
        // The first HTTP or caching HTTP proxy in the returned list wins; proxies of other kinds
        // are skipped.
        if (p.type() == QNetworkProxy::HttpProxy || p.type() == QNetworkProxy::HttpCachingProxy) {
            setting.namedProxy = true;
            setting.proxyList = QStringLiteral("http=%1:%2").arg(p.hostName()).arg(p.port());
            setting.userName = p.user();
            setting.password = p.password();
            return setting;
        }
    }
    // Reached when nothing is found; the setting is returned as constructed rather than as
    // nullopt.
    return setting;
}

std::optional<SystemProxy> querySystemProxy()
{
    return interpretProxySetting(readSystemProxySetting());
}

} // namespace stockharbour
