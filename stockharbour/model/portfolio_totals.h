#pragma once

#include "stockharbour/model/cell_text.h"
#include "stockharbour/model/portfolio.h"

namespace stockharbour {

// The totals row of a portfolio's grid: text, sign for the colour and glyph.
// `today` is the computer's calendar date (a position bought exactly then
// has no share in today's change).
CellView columnTotal(const TPortfolio &portfolio, int column, TDateTime today);

constexpr int kSummaryCount = 6;
QString summaryCaption(int index);
// The performance summary: today's gain ($, %), total gain ($, %), market
// value and cash reserve.
CellView summaryFigure(const TPortfolio &portfolio, int index, TDateTime today);

} // namespace stockharbour
