/*
 * Applies user actions to a TStockItem: buying, selling, adding shares or dividends, splits,
 * property edits, moves and copies. When a trade asks for it, the cash involved is booked into the
 * owning portfolio's CashReserve. The owner is found by dynamic_cast on item.collection(). Selling
 * part of a lot first splits it with divideLot, which adds a copy to the same portfolio. Helpers
 * also check dates and build dialog text.
 */
#include "stockharbour/model/stock_operations.h"

#include "stockharbour/model/portfolio.h"
#include "stockharbour/model/stock_item.h"
#include "stockharbour/model/value_format.h"

#include <cfenv>
#include <cmath>

namespace stockharbour::StockOperations {

namespace {

using LD = long double;

LD raw(Currency value)
{
    return static_cast<LD>(value.raw);
}

// Does nothing when the item sits in no TPortfolio, so cash is simply not booked.
void adjustReserve(TStockItem &item, Currency delta)
{
    if (TPortfolio *portfolio = portfolioOf(item))
        portfolio->CashReserve = Currency::fromRaw(raw(portfolio->CashReserve) + raw(delta));
}

Currency divided(Currency value, LD ratio)
{
    if (ratio == 0)
        throw EArithmeticError("Division by zero");
    return Currency::fromRaw(raw(value) / ratio);
}

} // namespace

DateCheck checkDate(TDateTime date, TDateTime now)
{
    // NaN and positive dates before kEarliestDate are invalid. A zero or negative date skips the
    // earliest check and passes as Ok when it is not after now.
    if (std::isnan(date))
        return DateCheck::Invalid;
    if (date > 0 && date < kEarliestDate)
        return DateCheck::Invalid;
    if (date > now)
        return DateCheck::Future;
    return DateCheck::Ok;
}

QString dateCheckMessage(DateCheck result)
{
    switch (result) {
    case DateCheck::Invalid:
        return QStringLiteral("Invalid date has been specified. Please correct.");
    case DateCheck::Future:
        return QStringLiteral("You cannot specify dates in the future here.");
    case DateCheck::Ok:
        break;
    }
    return {};
}

QString cashReserveText(Currency reserve)
{
    // The leading & marks the keyboard accelerator in a Qt label.
    return QStringLiteral("&Adjust cash reserve (current value is ") + ValueFormat::money(reserve) + QLatin1Char(')');
}

Currency moneyFromValue(double value)
{
    return Currency::fromValue(static_cast<LD>(value));
}

TPortfolio *portfolioOf(const TStockItem &item)
{
    // Gives nullptr when the item's collection is not a TPortfolio.
    return dynamic_cast<TPortfolio *>(item.collection());
}

void buy(TStockItem &item, const Trade &trade)
{
    // Overwrites the buy fields rather than adding to them. With adjustCash, 10 shares at 20 with
    // fee 5 take 205 from the reserve.
    item.Amount = trade.shares;
    item.BuyDate = trade.date;
    item.BuyPrice = trade.price;
    item.BuyFees = trade.fee;
    if (trade.adjustCash)
        adjustReserve(item, Currency::fromRaw(-(raw(trade.price) * static_cast<LD>(trade.shares) + raw(trade.fee))));
}

TStockItem &divideLot(TStockItem &item, double shares)
{
    const double owned = item.Amount;
    // Selling the whole holding returns the item itself and creates no copy.
    if (shares == owned)
        return item;
    if (owned == 0)
        throw EArithmeticError("Division by zero");
    TPortfolio *portfolio = portfolioOf(item);
    if (!portfolio)
        throw EModelError("The position belongs to no portfolio");
    // Example: 100 owned with 40 split off, fees 10 and dividend 20: the copy gets 40, 4 and 8,
    // and the original keeps 60, 6 and 12. The remainder is found by subtraction, so the two parts
    // add back to the original raw values.
    const LD ratio = static_cast<LD>(shares) / static_cast<LD>(owned);
    const Currency copyFees = Currency::fromRaw(raw(item.BuyFees) * ratio);
    const Currency copyDividend = Currency::fromRaw(raw(item.Dividend) * ratio);
    TStockItem *copy = portfolio->addStock();
    copy->assign(item);
    copy->Amount = shares;
    copy->BuyFees = copyFees;
    copy->Dividend = copyDividend;
    item.Amount = owned - shares;
    item.BuyFees = Currency(item.BuyFees.raw - copyFees.raw);
    item.Dividend = Currency(item.Dividend.raw - copyDividend.raw);
    return *copy;
}

TStockItem &sell(TStockItem &item, const Trade &trade)
{
    // The sale is recorded on the split-off lot; any remainder stays bought on the original item.
    TStockItem &sold = divideLot(item, trade.shares);
    sold.SellDate = trade.date;
    sold.SellPrice = trade.price;
    sold.SellFees = trade.fee;
    if (trade.adjustCash)
        adjustReserve(sold, Currency::fromRaw(static_cast<LD>(sold.Amount) * raw(sold.SellPrice) - raw(sold.SellFees)));
    return sold;
}

void addShares(TStockItem &item, double shares, Currency price, Currency fee, bool adjustCash)
{
    // Weighted average price. Example: 10 at 20 plus 10 at 30 gives 25. A total of zero, such as
    // adding -10 to 10, throws.
    const LD total = static_cast<LD>(item.Amount) + static_cast<LD>(shares);
    if (total == 0)
        throw EArithmeticError("Division by zero");
    item.BuyPrice = Currency::fromRaw(
        (raw(item.BuyPrice) * static_cast<LD>(item.Amount) + static_cast<LD>(shares) * raw(price)) / total);
    // Amount changes only after the average, which needs the old share count.
    item.Amount += shares;
    item.BuyFees = Currency::fromRaw(raw(item.BuyFees) + raw(fee));
    if (adjustCash)
        adjustReserve(item, Currency::fromRaw(-(static_cast<LD>(shares) * raw(price) + raw(fee))));
}

void addDividend(TStockItem &item, Currency received)
{
    item.Dividend = Currency::fromRaw(raw(item.Dividend) + raw(received));
}

void split(TStockItem &item, int newStocks, int oldStocks, TDateTime date)
{
    if (oldStocks == 0)
        throw EArithmeticError("Division by zero");
    // Example: a 3-for-2 split gives 1.5. Status is captured first because the share rounding
    // below could change it.
    const LD ratio = static_cast<LD>(newStocks) / static_cast<LD>(oldStocks);
    const TStockStatus status = item.Status();
    item.SplitRatio = static_cast<double>(ratio);
    item.SplitDate = date;
    // Price targets are rescaled even for watched items.
    item.WarnBelow = divided(item.WarnBelow, ratio);
    item.WarnAbove = divided(item.WarnAbove, ratio);
    if (status == sidWatch)
        return;
    // Forces round-to-nearest for nearbyint and then restores the caller's mode. Example: 3 shares
    // * 1.5 = 4.5 rounds to 4 (ties go to even).
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const LD shares = std::nearbyint(static_cast<LD>(item.Amount) * ratio);
    std::fesetround(mode);
    item.Amount = static_cast<double>(shares);
    item.BuyPrice = divided(item.BuyPrice, ratio);
    if (status == sidSold)
        item.SellPrice = divided(item.SellPrice, ratio);
}

void applyProperties(TStockItem &item, const PropertiesEntry &entry, TStockStatus statusAtOpen, TDateTime now)
{
    item.StockName = entry.name;
    item.Comment = entry.comment;
    item.Symbol = entry.symbol;
    item.WarnBelow = entry.warnBelowOn ? entry.warnBelow : Currency();
    item.WarnAbove = entry.warnAboveOn ? entry.warnAbove : Currency();
    item.Amount = entry.amount;
    item.BuyPrice = entry.buyPrice;
    // A missing buy date becomes now when the amount and price are positive.
    item.BuyDate = (entry.amount > 0 && entry.buyPrice.raw > 0 && entry.buyDate == 0) ? now : entry.buyDate;
    item.BuyFees = entry.buyFees;
    item.Dividend = entry.dividend;
    item.SellPrice = entry.sellPrice;
    // Applies the same test as Status() to the fields just written; only a bought item with a sell
    // price gets a missing sell date filled in.
    const bool bought = item.Amount > 0 && item.BuyPrice.raw > 0 && item.BuyDate > 0;
    item.SellDate = (bought && entry.sellPrice.raw > 0 && entry.sellDate == 0) ? now : entry.sellDate;
    item.SellFees = entry.sellFees;
    item.Group = entry.group;
    if (!entry.adjustCash)
        return;
    const TStockStatus status = item.Status();
    // Cash moves only on a change from watch to bought or from bought to sold; editing an item
    // that keeps its status leaves the reserve alone.
    if (statusAtOpen == sidWatch && status == sidBought)
        adjustReserve(item,
                      Currency::fromRaw(-(raw(item.BuyPrice) * static_cast<LD>(item.Amount) + raw(item.BuyFees))));
    else if (statusAtOpen == sidBought && status == sidSold)
        adjustReserve(item, Currency::fromRaw(static_cast<LD>(item.Amount) * raw(item.SellPrice) - raw(item.SellFees)));
}

TStockStatus entryStatus(const PropertiesEntry &entry, TDateTime now)
{
    // The probe belongs to no portfolio and adjustCash is cleared, so working out the status never
    // touches a reserve.
    TStockItem probe;
    PropertiesEntry quiet = entry;
    quiet.adjustCash = false;
    applyProperties(probe, quiet, sidWatch, now);
    return probe.Status();
}

void moveTo(TStockItem &item, TPortfolio &target)
{
    // The item is re-parented only when it is not already in the target.
    if (item.collection() != &target)
        item.setCollection(&target);
}

TStockItem &copyTo(const TStockItem &item, TPortfolio &target)
{
    // The copy keeps its own ID, since assign does not copy ID or ErrorReported.
    TStockItem *copy = target.addStock();
    copy->assign(item);
    return *copy;
}

} // namespace stockharbour::StockOperations
