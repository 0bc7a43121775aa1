/*
 * Copies the preference dialog's proxy choice into the settings record, cutting strings to the
 * record's field capacities.
 */
#include "stockharbour/storage/proxy_choice.h"

#include "stockharbour/storage/settings_store.h"

namespace stockharbour {

void ProxyChoice::applyTo(TSettingsStore &settings) const
{
    TConfiguration &config = settings.config;
    switch (mode) {
    // refreshSystemProxy fills the address, port and credentials from the desktop, or drops the
    // mode to direct when it finds no proxy. The credential step below reads the mode after that
    // change.
    case proxyLikeSystem:
        config.ProxyMode = proxyLikeSystem;
        settings.refreshSystemProxy();
        break;
    case proxyCustom:
        config.ProxyMode = proxyCustom;
        // Trimmed, then cut to the record's 128-character field.
        config.ProxyAddress = address.trimmed().left(128);
        config.ProxyPort = port;
        config.ProxyNoCache = noCache;
        break;
    default:
        config.ProxyMode = proxyDirect;
        config.ProxyAddress.clear();
        config.ProxyPort = 0;
        config.ProxyNoCache = false;
        break;
    }
    if (config.ProxyMode != proxyDirect && authenticate) {
        config.ProxyUserName = userName.left(64);
        config.ProxyPassword = password.left(64);
    } else {
        config.ProxyUserName.clear();
        config.ProxyPassword.clear();
    }
}

} // namespace stockharbour
