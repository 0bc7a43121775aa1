#pragma once

#include <QByteArray>
#include <QString>

namespace stockharbour {

// Encodes a symbol list for the query string: letters and digits stay, a
// blank becomes "+", every other byte of the 8-bit text becomes "%XX".
QByteArray encodeUrlText(const QString &text);

} // namespace stockharbour
