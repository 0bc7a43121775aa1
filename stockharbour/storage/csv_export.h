#pragma once

#include "stockharbour/model/portfolio.h"

#include <QByteArray>
#include <QString>

namespace stockharbour {

// One portfolio as comma-separated text: the captions of its visible
// columns, then one line per position in row order; CR LF line ends.
QByteArray portfolioCsv(const TPortfolio &portfolio, const TStockGroupList *groups);
// Writes it to `path`; false when the file cannot be written.
bool exportPortfolio(const TPortfolio &portfolio, const TStockGroupList *groups, const QString &path);

} // namespace stockharbour
