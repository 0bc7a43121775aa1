#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace stockharbour {

// The desktop's proxy setting, as the "like the system" proxy choice uses it.
struct SystemProxy {
    QString host; // empty: direct connection
    int port = 80;
    QString userName;
    QString password;
};

// What the desktop reports: whether a named proxy is set, the proxy list in
// "http=host:port other=..." form, and the credentials if any.
struct SystemProxySetting {
    bool namedProxy = false;
    QString proxyList;
    QString userName;
    QString password;
};

// Host and port from a list such as "http=proxy1:8080 ftp=proxy2:21": the
// text after "http=" up to the first blank, split at the first ":". Nothing
// without "http=" or without a port above 0.
std::optional<std::pair<QString, int>> parseHttpProxyList(const QString &list);

// Applies the query rules to a setting: a direct setting is a success with an
// empty host and port 80; a named one must yield an http host and port.
std::optional<SystemProxy> interpretProxySetting(const std::optional<SystemProxySetting> &setting);

// Reads the desktop's setting: http_proxy / HTTP_PROXY, else what Qt's system
// proxy lookup reports for an http URL. Nothing when no setting can be read.
std::optional<SystemProxySetting> readSystemProxySetting();

using SystemProxyQuery = std::function<std::optional<SystemProxy>()>;
// interpretProxySetting(readSystemProxySetting())
std::optional<SystemProxy> querySystemProxy();

} // namespace stockharbour
