#include "stockharbour/model/cell_text.h"

#include "stockharbour/model/value_format.h"

#include <cmath>

namespace stockharbour {

namespace {

namespace VF = ValueFormat;

enum class Kind { Text, Money, MoneyNA, Price, PriceNA, Amount, AmountNA, Percent, Date, Time };

// One cell's raw content before it becomes display or export text.
struct Cell {
    bool blank = false;
    Kind kind = Kind::Text;
    QString text;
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

Cell makeCell(const TStockItem &s, int column, const TStockGroupList *groups)
{
    const auto *index = dynamic_cast<const TIndexItem *>(&s);
    const TStockStatus status = s.Status();
    const bool watch = status == sidWatch;
    const bool sold = status == sidSold;
    const bool err = s.UpdateError;

    if (index) {
        switch (column) {
        case cidName: return textCell(index->shortName());
        case cidComment: return textCell(index->longName());
        case cidQuotePrice:
        case cidQuoteChange:
        case cidQuoteChPerc:
            if (err)
                return blankCell();
            break;
        default: break;
        }
        switch (column) {
        case cidQuotePrice: return moneyCell(Kind::MoneyNA, s.QuotePrice);
        case cidQuoteChange: return moneyCell(Kind::Money, s.QuoteChange());
        case cidQuoteChPerc: {
            Cell c = numberCell(Kind::Percent, s.QuoteChPerc());
            c.plusSign = true;
            return c;
        }
        default: break;
        }
    }

    switch (column) {
    case cidName: return textCell(s.StockName);
    case cidSymbol: return textCell(s.Symbol);
    case cidGroup: return textCell(groups ? groups->groupName(s.Group) : QString());
    case cidWarnBelow: return s.WarnBelow.raw == 0 ? blankCell() : moneyCell(Kind::Money, s.WarnBelow);
    case cidWarnAbove: return s.WarnAbove.raw == 0 ? blankCell() : moneyCell(Kind::Money, s.WarnAbove);
    case cidStatus: return textCell(statusText(status));
    case cidAmount: return watch ? blankCell() : numberCell(Kind::Amount, s.Amount);
    case cidBuyDate: return watch ? blankCell() : numberCell(Kind::Date, s.BuyDate);
    case cidBuyPrice: return watch ? blankCell() : moneyCell(Kind::Price, s.BuyPrice);
    case cidBuyFees: return watch ? blankCell() : moneyCell(Kind::Money, s.BuyFees);
    case cidDividend: return watch ? blankCell() : moneyCell(Kind::Money, s.Dividend);
    case cidSellDate: return !sold ? blankCell() : numberCell(Kind::Date, s.SellDate);
    case cidSellPrice: return !sold ? blankCell() : moneyCell(Kind::Price, s.SellPrice);
    case cidSellFees: return !sold ? blankCell() : moneyCell(Kind::Money, s.SellFees);
    case cidComment: return textCell(s.Comment);
    default: break;
    }

    if (column < cidQuoteAsk || column > cidAdjSellPrice)
        throw EArithmeticError("Unknown column");
    if (err)
        return blankCell();
    switch (column) {
    case cidQuoteAsk: return moneyCell(Kind::PriceNA, s.QuoteAsk);
    case cidQuoteBid: return moneyCell(Kind::PriceNA, s.QuoteBid);
    case cidQuoteDate: return numberCell(Kind::Date, s.QuoteDateTime);
    case cidQuoteTime: return numberCell(Kind::Time, s.QuoteDateTime);
    case cidQuoteHigh: return moneyCell(Kind::PriceNA, s.QuoteHigh);
    case cidQuoteLow: return moneyCell(Kind::PriceNA, s.QuoteLow);
    case cidQuote52WHigh: return moneyCell(Kind::PriceNA, s.Quote52WHigh);
    case cidQuote52WLow: return moneyCell(Kind::PriceNA, s.Quote52WLow);
    case cidQuotePrice: return moneyCell(Kind::PriceNA, s.QuotePrice);
    case cidQuoteVolume: return numberCell(Kind::AmountNA, s.QuoteVolume);
    case cidQuoteOpen: return moneyCell(Kind::PriceNA, s.QuoteOpen);
    case cidQuoteYestr: return moneyCell(Kind::PriceNA, s.QuoteYesterday);
    case cidQuoteChange: return moneyCell(Kind::Price, s.QuoteChange());
    case cidQuoteChPerc: return numberCell(Kind::Percent, s.QuoteChPerc());
    default: break;
    }
    // The rest need a position that was bought (and some, sold).
    switch (column) {
    case cidValue: return watch ? blankCell() : moneyCell(Kind::Money, s.QuoteValue());
    case cidBuyValue: return watch ? blankCell() : moneyCell(Kind::Money, s.BuyValue());
    case cidSellValue: return !sold ? blankCell() : moneyCell(Kind::Money, s.SellValue());
    case cidDiffperShare: return watch ? blankCell() : moneyCell(Kind::Price, s.DiffperShare());
    case cidGainLoss: return watch ? blankCell() : numberCell(Kind::Percent, s.GainLoss());
    case cidGrossGainLoss: return watch ? blankCell() : moneyCell(Kind::Money, s.GrossGainLoss());
    case cidNetGainLoss: return watch ? blankCell() : moneyCell(Kind::Money, s.NetGainLoss());
    case cidChAfterPerc: return !sold ? blankCell() : numberCell(Kind::Percent, s.ChAfterPerc());
    case cidChangeAfter: return !sold ? blankCell() : moneyCell(Kind::Money, s.ChangeAfter());
    case cidAdjBuyPrice: return watch ? blankCell() : moneyCell(Kind::PriceNA, s.AdjBuyPrice());
    case cidAdjSellPrice: return !sold ? blankCell() : moneyCell(Kind::PriceNA, s.AdjSellPrice());
    default: break;
    }
    throw EArithmeticError("Unknown column");
}

QString displayText(const Cell &c)
{
    if (c.blank)
        return QString();
    switch (c.kind) {
    case Kind::Text: return c.text;
    case Kind::Money: return VF::money(c.money);
    case Kind::MoneyNA: return c.money.isNotAvailable() ? VF::kNotAvailable : VF::money(c.money);
    case Kind::Price: return VF::price(c.money);
    case Kind::PriceNA: return c.money.isNotAvailable() ? VF::kNotAvailable : VF::price(c.money);
    case Kind::Amount: return VF::amount(c.number);
    case Kind::AmountNA: return c.number == -1 ? VF::kNotAvailable : VF::amount(c.number);
    case Kind::Percent: {
        QString text = VF::percent(c.number);
        if (c.plusSign && !text.isEmpty() && !text.startsWith(QLatin1Char('-')))
            text.prepend(QLatin1Char('+'));
        return text;
    }
    case Kind::Date: return VF::shortDate(c.number);
    case Kind::Time: return VF::shortTime(c.number);
    }
    return QString();
}

// An inner double quote is doubled so a spreadsheet reads the field whole.
QString quoted(QString text)
{
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString exportCellText(const Cell &c)
{
    if (c.blank)
        return QString();
    switch (c.kind) {
    case Kind::Text: return quoted(c.text);
    case Kind::Money:
    case Kind::Price: return VF::plainNumber(c.money.value());
    case Kind::MoneyNA:
    case Kind::PriceNA: return c.money.isNotAvailable() ? VF::kNotAvailable : VF::plainNumber(c.money.value());
    case Kind::Amount: return VF::plainNumber(c.number);
    case Kind::AmountNA: return c.number == -1 ? VF::kNotAvailable : VF::plainNumber(c.number);
    case Kind::Percent: return VF::plainNumber(c.number);
    case Kind::Date: return c.number == kDateNotAvailable ? VF::kNotAvailable : quoted(VF::shortDate(c.number));
    case Kind::Time: return c.number == kDateNotAvailable ? VF::kNotAvailable : quoted(VF::shortTime(c.number));
    }
    return QString();
}

double cellFigure(const Cell &c)
{
    switch (c.kind) {
    case Kind::Money:
    case Kind::MoneyNA:
    case Kind::Price:
    case Kind::PriceNA: return static_cast<double>(c.money.raw);
    default: return c.number;
    }
}

} // namespace

QString statusText(TStockStatus status)
{
    switch (status) {
    case sidBought: return QStringLiteral("Bought");
    case sidSold: return QStringLiteral("Sold");
    case sidWatch: break;
    }
    return QString();
}

ArrowGlyph percentGlyph(double percent)
{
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
        if (cell.blank)
            return view;
        const double figure = cellFigure(cell);
        if (columnHasSignColour(column))
            view.sign = signOf(figure);
        switch (column) {
        case cidQuoteChPerc:
        case cidGainLoss: view.glyph = percentGlyph(figure); break;
        case cidChAfterPerc:
        case cidChangeAfter: view.glyph = figure >= 0 ? ArrowGlyph::UpSinceSale : ArrowGlyph::DownSinceSale; break;
        default: break;
        }
    } catch (const std::exception &) {
        view = CellView{kCellErrorText, CellSign::None, ArrowGlyph::None};
    }
    return view;
}

QString cellText(const TStockItem &item, int column, const TStockGroupList *groups)
{
    return cellView(item, column, groups).text;
}

QString exportText(const TStockItem &item, int column, const TStockGroupList *groups)
{
    try {
        return exportCellText(makeCell(item, column, groups));
    } catch (const std::exception &) {
        return kCellErrorText;
    }
}

} // namespace stockharbour
