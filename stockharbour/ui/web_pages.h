#pragma once

#include "stockharbour/model/web_links.h"

#include <QString>

class QWidget;

namespace stockharbour {

// Opens outside pages through the shell, and the symbol lookup question.
namespace WebPages {

// Trims, adds "http://" when there is no scheme, opens it with the
// hourglass cursor shown meanwhile; true when the shell took it.
bool open(const QString &address);

// The hosts of the outside services (defaults unless changed).
WebLinks::Hosts &hosts();

// Asks for a search text ("Ticker Symbol Lookup") and opens the lookup page
// for it; false when cancelled.
bool symbolLookup(QWidget *parent);

} // namespace WebPages
} // namespace stockharbour
