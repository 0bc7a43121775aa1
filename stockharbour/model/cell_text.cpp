/*
 * Turns one column of a stock or index row into text. makeCell builds a raw Cell through the
 * kColumnRules table, or through indexCell for a market index. It blanks columns the position's
 * status does not use and quote columns after a failed update. displayText renders that Cell for
 * the grid and exportCellText renders it for CSV. cellView adds a sign colour and a trend glyph
 * from cellFigure. Exceptions thrown while a figure is derived are caught by the public functions
 * and become kCellErrorText.
 */
#include "stockharbour/model/cell_text.h"

#include "stockharbour/model/value_format.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace stockharbour {

namespace {

namespace VF = ValueFormat;

// Chooses the formatter. The NA kinds show not-available text for the Currency sentinel, or for an
// amount of -1.
enum class Kind { Text, Money, MoneyNA, Price, PriceNA, Amount, AmountNA, Percent, Date, Time };

// One cell's raw content before it becomes display or export text.
struct Cell {
    // Both renderers return empty text for a blank cell, whatever its kind, and cellView then
    // leaves sign and glyph at None.
    bool blank = false;
    Kind kind = Kind::Text;
    QString text;
    // Filled for the Money and Price kinds; `number` is used for the rest, and cellFigure reads
    // whichever applies.
    Currency money;
    double number = 0;
    // The grid puts "+" before a market index's change percentage.
    bool plusSign = false;
};

Cell textCell(const QString &text)
{
    Cell c;
    c.text = text;
    return c;
}

Cell moneyCell(Kind kind, Currency value)
{
    Cell c;
    c.kind = kind;
    c.money = value;
    return c;
}

Cell numberCell(Kind kind, double value)
{
    Cell c;
    c.kind = kind;
    c.number = value;
    return c;
}

Cell blankCell()
{
    Cell c;
    c.blank = true;
    return c;
}

// Which positions a column has a value for; the others show a blank cell.
enum class Shown { Always, Held, Sold };

using CellMaker = Cell (*)(const TStockItem &s, const TStockGroupList *groups);

// `column` is the cid looked up by makeCell, `shown` selects the status filter and `make` builds
// the cell.
struct ColumnRule {
    int column;
    Shown shown;
    CellMaker make;
};

// Every column a stock row shows, in column order. The columns from the ask
// price on are quote figures or worked out from them.
const ColumnRule kColumnRules[] = {
    {cidName, Shown::Always, [](const TStockItem &s, const TStockGroupList *) { return textCell(s.StockName); }},
    {cidSymbol, Shown::Always, [](const TStockItem &s, const TStockGroupList *) { return textCell(s.Symbol); }},
    {cidGroup, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *groups) {
         // With no group list the group name is empty.
         return textCell(groups ? groups->groupName(s.Group) : QString());
     }},
    {cidWarnBelow, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) {
         // A zero limit shows as a blank cell rather than as a zero amount.
         return s.WarnBelow.raw == 0 ? blankCell() : moneyCell(Kind::Money, s.WarnBelow);
     }},
    {cidWarnAbove, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) {
         return s.WarnAbove.raw == 0 ? blankCell() : moneyCell(Kind::Money, s.WarnAbove);
     }},
    {cidStatus, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return textCell(statusText(s.Status())); }},
    {cidAmount, Shown::Held,
     [](const TStockItem &s, const TStockGroupList *) { return numberCell(Kind::Amount, s.Amount); }},
    {cidBuyDate, Shown::Held,
     [](const TStockItem &s, const TStockGroupList *) { return numberCell(Kind::Date, s.BuyDate); }},
    {cidBuyPrice, Shown::Held,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::Price, s.BuyPrice); }},
    {cidBuyFees, Shown::Held,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::Money, s.BuyFees); }},
    {cidDividend, Shown::Held,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::Money, s.Dividend); }},
    {cidSellDate, Shown::Sold,
     [](const TStockItem &s, const TStockGroupList *) { return numberCell(Kind::Date, s.SellDate); }},
    {cidSellPrice, Shown::Sold,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::Price, s.SellPrice); }},
    {cidSellFees, Shown::Sold,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::Money, s.SellFees); }},
    {cidComment, Shown::Always, [](const TStockItem &s, const TStockGroupList *) { return textCell(s.Comment); }},
    {cidQuoteAsk, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::PriceNA, s.QuoteAsk); }},
    {cidQuoteBid, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::PriceNA, s.QuoteBid); }},
    {cidQuoteDate, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return numberCell(Kind::Date, s.QuoteDateTime); }},
    {cidQuoteTime, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return numberCell(Kind::Time, s.QuoteDateTime); }},
    {cidQuoteHigh, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::PriceNA, s.QuoteHigh); }},
    {cidQuoteLow, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::PriceNA, s.QuoteLow); }},
    {cidQuote52WHigh, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::PriceNA, s.Quote52WHigh); }},
    {cidQuote52WLow, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::PriceNA, s.Quote52WLow); }},
    {cidQuotePrice, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::PriceNA, s.QuotePrice); }},
    {cidQuoteVolume, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return numberCell(Kind::AmountNA, s.QuoteVolume); }},
    {cidQuoteOpen, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::PriceNA, s.QuoteOpen); }},
    {cidQuoteYestr, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::PriceNA, s.QuoteYesterday); }},
    {cidValue, Shown::Held,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::Money, s.QuoteValue()); }},
    {cidQuoteChange, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::Price, s.QuoteChange()); }},
    {cidQuoteChPerc, Shown::Always,
     [](const TStockItem &s, const TStockGroupList *) { return numberCell(Kind::Percent, s.QuoteChPerc()); }},
    {cidBuyValue, Shown::Held,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::Money, s.BuyValue()); }},
    {cidSellValue, Shown::Sold,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::Money, s.SellValue()); }},
    {cidDiffperShare, Shown::Held,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::Price, s.DiffperShare()); }},
    {cidGainLoss, Shown::Held,
     [](const TStockItem &s, const TStockGroupList *) { return numberCell(Kind::Percent, s.GainLoss()); }},
    {cidGrossGainLoss, Shown::Held,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::Money, s.GrossGainLoss()); }},
    {cidNetGainLoss, Shown::Held,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::Money, s.NetGainLoss()); }},
    {cidChAfterPerc, Shown::Sold,
     [](const TStockItem &s, const TStockGroupList *) { return numberCell(Kind::Percent, s.ChAfterPerc()); }},
    {cidChangeAfter, Shown::Sold,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::Money, s.ChangeAfter()); }},
    {cidAdjBuyPrice, Shown::Held,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::PriceNA, s.AdjBuyPrice()); }},
    {cidAdjSellPrice, Shown::Sold,
     [](const TStockItem &s, const TStockGroupList *) { return moneyCell(Kind::PriceNA, s.AdjSellPrice()); }},
};

// A market index names itself by its short and long name and shows its
// change with a sign; empty for the columns an index shows like a stock.
std::optional<Cell> indexCell(const TIndexItem &index, int column)
{
    // Index names come from the short and long names, and the three quote columns are blanked on
    // UpdateError. Every other column returns nullopt, so makeCell treats the index like a stock
    // row for it.
    switch (column) {
    case cidName:
        return textCell(index.shortName());
    case cidComment:
        return textCell(index.longName());
    case cidQuotePrice:
    case cidQuoteChange:
    case cidQuoteChPerc:
        if (index.UpdateError)
            return blankCell();
        break;
    default:
        return std::nullopt;
    }
    switch (column) {
    case cidQuotePrice:
        // An index price uses the money formatter, while a stock's price uses the price formatter.
        return moneyCell(Kind::MoneyNA, index.QuotePrice);
    case cidQuoteChange:
        return moneyCell(Kind::Money, index.QuoteChange());
    // Only cidQuoteChPerc reaches here, because the first switch returned for every other column.
    default: {
        Cell c = numberCell(Kind::Percent, index.QuoteChPerc());
        c.plusSign = true;
        return c;
    }
    }
}

Cell makeCell(const TStockItem &s, int column, const TStockGroupList *groups)
{
    // For an index, indexCell answers first. When it returns nullopt, the column goes through the
    // stock rules below, including their blanking checks.
    if (const auto *index = dynamic_cast<const TIndexItem *>(&s)) {
        if (std::optional<Cell> cell = indexCell(*index, column))
            return *cell;
    }
    // A linear search by column id, so the order of the table does not affect lookups.
    const auto *rule = std::find_if(std::begin(kColumnRules), std::end(kColumnRules),
                                    [column](const ColumnRule &r) { return r.column == column; });
    // An unknown column throws before any other check; cellView and exportText turn it into the
    // error text.
    if (rule == std::end(kColumnRules))
        throw EArithmeticError("Unknown column");
    // Quote figures, and what is worked out from them, are not shown after a failed update.
    if (column >= cidQuoteAsk && s.UpdateError)
        return blankCell();
    const TStockStatus status = s.Status();
    // Held columns are blank for watched items, and Sold columns are blank unless the item is
    // sold. A bought position shows its amount but a blank sell date; a watched one shows neither.
    if ((rule->shown == Shown::Held && status == sidWatch) || (rule->shown == Shown::Sold && status != sidSold))
        return blankCell();
    return rule->make(s, groups);
}

QString displayText(const Cell &c)
{
    if (c.blank)
        return QString();
    switch (c.kind) {
    case Kind::Text:
        return c.text;
    case Kind::Money:
        return VF::money(c.money);
    case Kind::MoneyNA:
        return c.money.isNotAvailable() ? VF::kNotAvailable : VF::money(c.money);
    case Kind::Price:
        return VF::price(c.money);
    case Kind::PriceNA:
        return c.money.isNotAvailable() ? VF::kNotAvailable : VF::price(c.money);
    case Kind::Amount:
        return VF::amount(c.number);
    case Kind::AmountNA:
        // A volume of -1 is shown as not available.
        return c.number == -1 ? VF::kNotAvailable : VF::amount(c.number);
    case Kind::Percent: {
        QString text = VF::percent(c.number);
        // Only a leading minus blocks the plus, so a zero change is shown with "+" too.
        if (c.plusSign && !text.isEmpty() && !text.startsWith(QLatin1Char('-')))
            text.prepend(QLatin1Char('+'));
        return text;
    }
    case Kind::Date:
        return VF::shortDate(c.number);
    case Kind::Time:
        return VF::shortTime(c.number);
    }
    // Keeps a return on every path after the switch over all kinds.
    return QString();
}

// An inner double quote is doubled so a spreadsheet reads the field whole.
QString quoted(QString text)
{
    // For example, He said "hi" becomes "He said ""hi""" with the outer quotes added.
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString exportCellText(const Cell &c)
{
    if (c.blank)
        return QString();
    switch (c.kind) {
    case Kind::Text:
        return quoted(c.text);
    case Kind::Money:
    case Kind::Price:
        // Export writes the plain real value rather than the formatted text, so money and price
        // kinds export alike and a spreadsheet reads them as numbers.
        return VF::plainNumber(c.money.value());
    case Kind::MoneyNA:
    case Kind::PriceNA:
        return c.money.isNotAvailable() ? VF::kNotAvailable : VF::plainNumber(c.money.value());
    case Kind::Amount:
        return VF::plainNumber(c.number);
    case Kind::AmountNA:
        return c.number == -1 ? VF::kNotAvailable : VF::plainNumber(c.number);
    case Kind::Percent:
        return VF::plainNumber(c.number);
    case Kind::Date:
        // A date of -1 exports as not available. Any other date is quoted so its formatted text
        // stays one field.
        return c.number == kDateNotAvailable ? VF::kNotAvailable : quoted(VF::shortDate(c.number));
    case Kind::Time:
        return c.number == kDateNotAvailable ? VF::kNotAvailable : quoted(VF::shortTime(c.number));
    }
    return QString();
}

double cellFigure(const Cell &c)
{
    switch (c.kind) {
    case Kind::Money:
    case Kind::MoneyNA:
    case Kind::Price:
    case Kind::PriceNA:
        // Returns the raw scaled count. Callers use only the sign of money figures, so the scale
        // does not matter.
        return static_cast<double>(c.money.raw);
    default:
        return c.number;
    }
}

} // namespace

QString statusText(TStockStatus status)
{
    // A watched position has no status text.
    switch (status) {
    case sidBought:
        return QStringLiteral("Bought");
    case sidSold:
        return QStringLiteral("Sold");
    case sidWatch:
        break;
    }
    return QString();
}

ArrowGlyph percentGlyph(double percent)
{
    // Truncates toward zero. 0.09 becomes 0.0 (Unchanged), -0.15 becomes -0.1 (Down), and 0.1
    // stays 0.1 (Up).
    const double truncated = std::trunc(percent * 10.0) / 10.0;
    if (truncated < 0)
        return ArrowGlyph::Down;
    return truncated > 0 ? ArrowGlyph::Up : ArrowGlyph::Unchanged;
}

CellView cellView(const TStockItem &item, int column, const TStockGroupList *groups)
{
    CellView view;
    try {
        const Cell cell = makeCell(item, column, groups);
        view.text = displayText(cell);
        // A blank cell keeps CellSign::None and ArrowGlyph::None.
        if (cell.blank)
            return view;
        const double figure = cellFigure(cell);
        // Sets the sign only for columns that columnHasSignColour accepts.
        if (columnHasSignColour(column))
            view.sign = signOf(figure);
        switch (column) {
        case cidQuoteChPerc:
        case cidGainLoss:
            view.glyph = percentGlyph(figure);
            break;
        case cidChAfterPerc:
        case cidChangeAfter:
            // A zero change after the sale counts as UpSinceSale.
            view.glyph = figure >= 0 ? ArrowGlyph::UpSinceSale : ArrowGlyph::DownSinceSale;
            break;
        default:
            break;
        }
    } catch (const std::exception &) {
        // Any std::exception, including the unknown-column error, replaces the whole view,
        // dropping the sign and glyph as well.
        view = CellView {kCellErrorText, CellSign::None, ArrowGlyph::None};
    }
    return view;
}

QString cellText(const TStockItem &item, int column, const TStockGroupList *groups)
{
    // Errors already arrive here as the error text from cellView.
    return cellView(item, column, groups).text;
}

QString exportText(const TStockItem &item, int column, const TStockGroupList *groups)
{
    try {
        // Export turns errors into the same error text as the grid.
        return exportCellText(makeCell(item, column, groups));
    } catch (const std::exception &) {
        return kCellErrorText;
    }
}

} // namespace stockharbour
