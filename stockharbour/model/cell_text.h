#pragma once

#include "stockharbour/model/stock_column.h"
#include "stockharbour/model/stock_group.h"
#include "stockharbour/model/stock_item.h"

#include <QString>

namespace stockharbour {

inline const QString kCellErrorText = QStringLiteral("### Error ###");

// What the grid draws in one cell: the text, the sign that picks its colour
// (-1 red, 0 black, +1 green) and the trend glyph (-1 none, else the index
// into the arrow image list).
struct CellView {
    QString text;
    int sign = 0;
    int glyph = -1;
};

// Cell text of a position (or of a market index, whose rows differ in a few
// columns). `groups` names the groups for cidGroup (may be null). Any
// arithmetic fault gives "### Error ###".
QString cellText(const TStockItem &item, int column, const TStockGroupList *groups = nullptr);
CellView cellView(const TStockItem &item, int column, const TStockGroupList *groups = nullptr);

// The text of the column in a CSV export line.
QString exportText(const TStockItem &item, int column, const TStockGroupList *groups = nullptr);

// Trend glyph of a percentage: truncated toward zero to one decimal;
// negative 0, zero 2, positive 4.
int percentGlyph(double percent);

QString statusText(TStockStatus status);

} // namespace stockharbour
