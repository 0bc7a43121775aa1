#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace stockharbour {

// The columns a portfolio can show; the data file stores the ordinal.
enum TStockColumn : int {
    cidNone = 0,
    cidName,
    cidSymbol,
    cidGroup,
    cidWarnBelow,
    cidWarnAbove,
    cidStatus,
    cidAmount,
    cidBuyDate,
    cidBuyPrice,
    cidBuyFees,
    cidDividend,
    cidSellDate,
    cidSellPrice,
    cidSellFees,
    cidComment,
    cidQuoteAsk,
    cidQuoteBid,
    cidQuoteDate,
    cidQuoteTime,
    cidQuoteHigh,
    cidQuoteLow,
    cidQuote52WHigh,
    cidQuote52WLow,
    cidQuotePrice,
    cidQuoteVolume,
    cidQuoteOpen,
    cidQuoteYestr,
    cidValue,
    cidQuoteChange,
    cidQuoteChPerc,
    cidBuyValue,
    cidSellValue,
    cidDiffperShare,
    cidGainLoss,
    cidGrossGainLoss,
    cidNetGainLoss,
    cidChAfterPerc,
    cidChangeAfter,
    cidAdjBuyPrice,
    cidAdjSellPrice,
};

constexpr int kStockColumnCount = 41;

bool isValidColumn(int ordinal);
// "Error!" for an identifier not in the table.
QString columnCaption(int column);
QString columnHint(int column);
// cidNone for an unknown caption.
TStockColumn columnByCaption(const QString &caption);
// Identifier name as the data file spells it ("cidName").
QString columnIdentName(int column);
std::optional<TStockColumn> columnByIdentName(const QString &name);
// The caption table order (without the leading cidNone): the order in which
// the column chooser offers columns.
const std::vector<TStockColumn> &columnTableOrder();

// Styling data for the grid.
enum class CellAlignment { Left, Right };
CellAlignment columnAlignment(int column);
// True for the columns whose text is coloured by the figure's sign.
bool columnHasSignColour(int column);

} // namespace stockharbour
