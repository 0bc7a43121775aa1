#pragma once

#include "stockharbour/model/stock_data.h"

#include <QByteArray>
#include <QString>

namespace stockharbour {

// The data file's content (portfolios, groups, market indexes, current
// portfolio) in the component-stream encoding.
namespace DataFileFormat {

constexpr long double kVersion = 1.2L;
// Versions above this are from a newer program and are refused.
constexpr long double kMaxVersion = 1.20001L;
// Older files carry a schedule list after the portfolios.
constexpr long double kScheduleListBefore = 1.15L;
// Portfolios, positions and groups a file may hold together.
constexpr qint64 kMaxObjects = 250000;
inline const QByteArray kHeaderText = QByteArray("Stock Harbour Data File\x1a");

QByteArray write(const TStockData &data);

struct ReadResult {
    bool ok = false;
    QString error; // what was wrong, for tools and logs
    long double version = 0;
};
// Reads into `data` only when the whole content is valid; `data` is left
// untouched on failure.
ReadResult read(const QByteArray &bytes, TStockData &data);

} // namespace DataFileFormat

} // namespace stockharbour
