#pragma once

#include <QString>

namespace ramsweep {

// Kilobyte amounts are shown with "." between groups of three digits
// ("3.000" is 3000 KB) and read back by dropping every ".".
QString formatKb(qint64 kb);
// Nothing usable gives `fallback`.
qint64 parseKb(const QString &text, qint64 fallback = 0);

} // namespace ramsweep
