#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace stockharbour {

// Where quote requests go. The base address (scheme, host and optional
// port) can be changed so the program can use any server that answers the
// quote request; path, query keys and format letters are fixed.
class QuoteServerAddress {
public:
    // The address used when none is configured.
    static QString defaultBase();
    // Registry value (below the program's key) holding the base address.
    static QString registryValueName();

    // The configured base address, or the default when the stored text is
    // missing or not an http/https address with a host.
    // `registryRoot` empty: the user's registry store.
    static QString load(const QString &registryRoot = {});
    static bool save(const QString &base, const QString &registryRoot = {});
    // A usable base address made from the text (scheme and authority only),
    // or an empty string when the text is not one.
    static QString normalize(const QString &text);
};

// The request for the symbols joined by blanks (empty symbols skipped).
QString quoteRequestUrl(const QString &base, const QStringList &symbols);

} // namespace stockharbour
