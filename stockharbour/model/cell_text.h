#pragma once

#include "stockharbour/model/stock_column.h"
#include "stockharbour/model/stock_group.h"
#include "stockharbour/model/stock_item.h"

#include <QString>

namespace stockharbour {

inline const QString kCellErrorText = QStringLiteral("### Error ###");

// The sign of a figure, which picks its colour: red, black (blue in the
// totals), green.
enum class CellSign { Negative, None, Positive };

template <typename T> CellSign signOf(T v)
{
    if (v > T(0))
        return CellSign::Positive;
    return v < T(0) ? CellSign::Negative : CellSign::None;
}

// The pictures of the arrow image list, by their index in it.
enum class ArrowGlyph {
    None = -1,
    Down = 0, // red: a fall
    SortMarkDown = 1, // small grey, on a column caption
    Unchanged = 2,
    SortMarkUp = 3,
    Up = 4, // green: a rise
    DownSinceSale = 5,
    UpSinceSale = 6,
};

// What the grid draws in one cell: the text, the sign that picks its colour
// and the trend glyph.
struct CellView {
    QString text;
    CellSign sign = CellSign::None;
    ArrowGlyph glyph = ArrowGlyph::None;
};

// Cell text of a position (or of a market index, whose rows differ in a few
// columns). `groups` names the groups for cidGroup (may be null). Any
// arithmetic fault gives "### Error ###".
QString cellText(const TStockItem &item, int column, const TStockGroupList *groups = nullptr);
CellView cellView(const TStockItem &item, int column, const TStockGroupList *groups = nullptr);

// The text of the column in a CSV export line.
QString exportText(const TStockItem &item, int column, const TStockGroupList *groups = nullptr);

// Trend glyph of a percentage truncated toward zero to one decimal: Down,
// Unchanged or Up.
ArrowGlyph percentGlyph(double percent);

QString statusText(TStockStatus status);

} // namespace stockharbour
