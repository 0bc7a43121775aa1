/*
 * Maps each TStockColumn ordinal to a row of static text (identifier spelling, caption, hint) and
 * answers lookups both ways: from ordinal to text, and from caption or identifier back to ordinal.
 * kColumns is indexed directly by ordinal, so its rows must stay in enum order. columnTableOrder
 * supplies a separate display order that leaves out cidNone. Alignment and sign colouring are
 * chosen per column by switch, apart from the table.
 */
#include "stockharbour/model/stock_column.h"

#include <array>

namespace stockharbour {

namespace {

// ident is matched case-insensitively by columnByIdentName, caption is matched exactly by
// columnByCaption, and hint is only ever returned as text.
struct ColumnInfo {
    const char *ident;
    const char *caption;
    const char *hint;
};

// Indexed by ordinal.
const std::array<ColumnInfo, kStockColumnCount> kColumns = {{
    {"cidNone", "Error!", "Error!"},
    {"cidName", "Name", "The name you gave the item"},
    {"cidSymbol", "Symbol", "Symbol to identify the security (normally the ticker symbol"},
    {"cidGroup", "Group", "User-specified group name this stock belongs to"},
    {"cidWarnBelow", "Warn Below", "Issue warning when the market price is lower then this value"},
    {"cidWarnAbove", "Warn Above", "Issue warning when the market price is higher then this value"},
    {"cidStatus", "Status", "Status of this item (watched; bought or sold)"},
    {"cidAmount", "Shares", "The amount of shares owned"},
    {"cidBuyDate", "Date (Buy)", "Date when item was bought"},
    {"cidBuyPrice", "Price (Buy)", "Price for which you bought the item"},
    {"cidBuyFees", "Fee (Buy)", "Fees/commission etc. charged when item was bought"},
    {"cidDividend", "Dividends", "Total dividend payments you received while holding a stock"},
    {"cidSellDate", "Date (Sell)", "Date when item was sold"},
    {"cidSellPrice", "Price (Sell)", "Price for which you sold the item"},
    {"cidSellFees", "Fee (Sell)", "Fees/commission etc. charged when item was sold"},
    {"cidComment", "Comment", "The item's comment-field"},
    {"cidQuoteAsk", "Ask", "The price someone is currently willing to pay for the item"},
    {"cidQuoteBid", "Bid", "The price for which someone is currently willing to sell the item"},
    {"cidQuoteDate", "Date", "Date of quote"},
    {"cidQuoteTime", "Time", "Time of day when quote was obtained"},
    {"cidQuoteHigh", "High", "Highest price today"},
    {"cidQuoteLow", "Low", "Lowest price today"},
    {"cidQuote52WHigh", "52W-High", "Highest price during the last year"},
    {"cidQuote52WLow", "52W-Low", "Lowest price last year"},
    {"cidQuotePrice", "Price", "Current price on market"},
    {"cidQuoteVolume", "Volume", "Amount of shares traded today"},
    {"cidQuoteOpen", "Open", "Opening price for today"},
    {"cidQuoteYestr", "Yesterday", "Price for which item was traded on the day before"},
    {"cidValue", "Value (Current)", "Number of bought shares multiplied with current market price"},
    {"cidQuoteChange", "Change", "Price difference in compared to the day before"},
    {"cidQuoteChPerc", "Change %", "Price difference in percent compared to the day before"},
    {"cidBuyValue", "Value (Buy)", "Number of shares multiplied price for which you bought"},
    {"cidSellValue", "Value (Sell)", "Number of shares multiplied by the price for which you sold"},
    {"cidDiffperShare", "Diff per Share", "Price difference per share between current price and price bought"},
    {"cidGainLoss", "Gain/Loss %", "Total profit/loss (including fees) in percent from buying and selling the item"},
    {"cidGrossGainLoss", "Gross Gain/Loss",
     "Profit/loss (excluding fees) from buying and selling the item (including dividend  payments)"},
    {"cidNetGainLoss", "Net Gain/Loss", "Same as Gross Gain/Loss (see above) but including transaction fees"},
    {"cidChAfterPerc", "Since sell %",
     "How much the value of this item has changed since sell day till now, in percent"},
    {"cidChangeAfter", "Since sell $",
     "How much the value of this item has changed since sell day till now, in dollars"},
    {"cidAdjBuyPrice", "Adj. Buy Price",
     "Price for which you bought the item, adjusted for broker fees/commission charged"},
    {"cidAdjSellPrice", "Adj. Sell Price",
     "Price for which you sold the item, adjusted for broker fees/commission charged"},
}};

} // namespace

// The valid range is 0 to 40, so cidNone (0) counts as valid; -1 and 41 are rejected before any
// table access.
bool isValidColumn(int ordinal)
{
    return ordinal >= 0 && ordinal < kStockColumnCount;
}

QString columnCaption(int column)
{
    // An out-of-range ordinal gets the same "Error!" text that row 0 holds, so the caption alone
    // cannot tell cidNone from a bad ordinal.
    return isValidColumn(column) ? QString::fromLatin1(kColumns[column].caption) : QStringLiteral("Error!");
}

QString columnHint(int column)
{
    return isValidColumn(column) ? QString::fromLatin1(kColumns[column].hint) : QStringLiteral("Error!");
}

TStockColumn columnByCaption(const QString &caption)
{
    // Searches the display order, which has no cidNone row, so "Error!" is never matched and falls
    // through to cidNone. The comparison is exact and case-sensitive, so "name" finds nothing.
    for (TStockColumn c : columnTableOrder())
        if (caption == QLatin1String(kColumns[c].caption))
            return c;
    return cidNone;
}

QString columnIdentName(int column)
{
    // Unlike the caption and hint lookups, a bad ordinal gives an empty string here, not "Error!".
    return isValidColumn(column) ? QString::fromLatin1(kColumns[column].ident) : QString();
}

std::optional<TStockColumn> columnByIdentName(const QString &name)
{
    // Scans every row, including cidNone. For example, "CIDNAME" matches "cidName" and returns 1.
    // nullopt is returned only when no row matches.
    for (int i = 0; i < kStockColumnCount; ++i)
        if (name.compare(QLatin1String(kColumns[i].ident), Qt::CaseInsensitive) == 0)
            return static_cast<TStockColumn>(i);
    return std::nullopt;
}

const std::vector<TStockColumn> &columnTableOrder()
{
    // Built once on first call; the returned reference stays valid for the rest of the run. It
    // lists each of the 40 columns other than cidNone exactly once.
    static const std::vector<TStockColumn> order = {
        cidSymbol,        cidGroup,       cidQuoteAsk,     cidQuoteBid,    cidQuoteChange,  cidQuoteChPerc,
        cidQuoteDate,     cidQuoteTime,   cidQuoteHigh,    cidQuoteLow,    cidQuote52WHigh, cidQuote52WLow,
        cidQuotePrice,    cidQuoteVolume, cidQuoteOpen,    cidQuoteYestr,  cidName,         cidStatus,
        cidWarnBelow,     cidWarnAbove,   cidAmount,       cidValue,       cidDividend,     cidComment,
        cidBuyDate,       cidBuyPrice,    cidAdjBuyPrice,  cidBuyValue,    cidBuyFees,      cidDiffperShare,
        cidSellDate,      cidSellPrice,   cidAdjSellPrice, cidSellValue,   cidSellFees,     cidGainLoss,
        cidGrossGainLoss, cidNetGainLoss, cidChAfterPerc,  cidChangeAfter,
    };
    return order;
}

CellAlignment columnAlignment(int column)
{
    // Text, date and time columns align left. Every other value, including cidNone and
    // out-of-range ordinals, aligns right.
    switch (column) {
    case cidName:
    case cidSymbol:
    case cidGroup:
    case cidStatus:
    case cidBuyDate:
    case cidSellDate:
    case cidComment:
    case cidQuoteDate:
    case cidQuoteTime:
        return CellAlignment::Left;
    default:
        return CellAlignment::Right;
    }
}

bool columnHasSignColour(int column)
{
    // Only these six change and gain figures are coloured; any other value, valid or not, gives
    // false.
    switch (column) {
    case cidQuoteChange:
    case cidQuoteChPerc:
    case cidDiffperShare:
    case cidGainLoss:
    case cidGrossGainLoss:
    case cidNetGainLoss:
        return true;
    default:
        return false;
    }
}

} // namespace stockharbour
