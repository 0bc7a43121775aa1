#pragma once

#include <QString>

namespace stockharbour {

class TSettingsStore;

// The proxy as chosen in the preferences, and how it lands in the settings:
// direct clears the custom fields, "like the system" reads the desktop's
// proxy, custom keeps address, port and no-cache; the credentials stay only
// when not direct and Authenticate is checked.
struct ProxyChoice {
    int mode = 0; // proxyDirect, proxyLikeSystem, proxyCustom
    QString address;
    int port = 80;
    bool noCache = false;
    bool authenticate = false;
    QString userName;
    QString password;

    void applyTo(TSettingsStore &settings) const;
};

} // namespace stockharbour
