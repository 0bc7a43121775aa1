/*
 * Computes a position's derived figures on demand from its stored fields. Status decides which
 * figures apply. Arithmetic runs in long double on Currency raw values, and results go back
 * through Currency::fromRaw. Zero denominators and non-finite percentages throw EArithmeticError.
 * SplitFactor converts a quote taken before a recorded split, and index items read fixed names and
 * symbols from a table keyed by IndexId.
 */
#include "stockharbour/model/stock_item.h"

#include <array>
#include <cmath>

namespace stockharbour {

namespace {

using LD = long double;

// Widens the stored raw value so that products such as Amount times price are formed in long
// double before fromRaw.
LD raw(Currency c)
{
    return static_cast<LD>(c.raw);
}

// Only an exact zero throws; tiny denominators divide normally.
LD checkedDivide(LD numerator, LD denominator)
{
    if (denominator == 0)
        throw EArithmeticError("Division by zero");
    return numerator / denominator;
}

// Turns a NaN or infinite percentage into an exception instead of returning it.
double toPercent(LD value)
{
    if (!std::isfinite(value))
        throw EArithmeticError("Invalid floating point operation");
    return static_cast<double>(value);
}

} // namespace

TStockStatus TStockItem::Status() const
{
    // All three buy fields must be positive. For example, 10 shares with a price but BuyDate 0
    // stays sidWatch, and a sale needs both SellPrice and SellDate.
    if (Amount > 0 && BuyPrice.raw > 0 && BuyDate > 0) {
        if (SellPrice.raw > 0 && SellDate > 0)
            return sidSold;
        return sidBought;
    }
    return sidWatch;
}

long double TStockItem::SplitFactor() const
{
    // Gives 1 (no adjustment) when the last update failed or the quote is at or after the split
    // date; a SplitRatio of 0 is also read as 1.
    if (UpdateError || QuoteDateTime >= SplitDate)
        return 1;
    return SplitRatio != 0 ? static_cast<LD>(SplitRatio) : 1;
}

Currency TStockItem::QuoteValue() const
{
    if (Status() == sidWatch)
        return Currency::notAvailable();
    // Example: 200 post-split shares, a pre-split quote of 50 and ratio 2 give 200 * 50 / 2 =
    // 5000.
    return Currency::fromRaw(checkedDivide(static_cast<LD>(Amount) * raw(QuotePrice), SplitFactor()));
}

Currency TStockItem::BuyValue() const
{
    if (Status() == sidWatch)
        return Currency::notAvailable();
    return Currency::fromRaw(raw(BuyPrice) * static_cast<LD>(Amount));
}

Currency TStockItem::SellValue() const
{
    if (Status() != sidSold)
        return Currency::notAvailable();
    return Currency::fromRaw(static_cast<LD>(Amount) * raw(SellPrice));
}

Currency TStockItem::DiffperShare() const
{
    // A watched item gets a default Currency here, not notAvailable as the value methods give.
    if (Status() == sidWatch)
        return Currency();
    // Scales the buy price up to the quote's basis rather than dividing the quote. Example: buy
    // 25, factor 2, quote 60 gives 60 - 50 = 10.
    return Currency::fromRaw(raw(QuotePrice) - SplitFactor() * raw(BuyPrice));
}

Currency TStockItem::GrossGainLoss() const
{
    const LD amount = static_cast<LD>(Amount);
    switch (Status()) {
    case sidBought:
        // Current value on the post-split basis, plus dividends, minus cost; fees are left out.
        return Currency::fromRaw(checkedDivide(amount * raw(QuotePrice), SplitFactor()) + raw(Dividend) -
                                 raw(BuyPrice) * amount);
    case sidSold:
        return Currency::fromRaw(amount * raw(SellPrice) + raw(Dividend) - raw(BuyPrice) * amount);
    case sidWatch:
        break;
    }
    return Currency();
}

Currency TStockItem::NetGainLoss() const
{
    const LD amount = static_cast<LD>(Amount);
    switch (Status()) {
    case sidBought:
        return Currency::fromRaw(checkedDivide(amount * raw(QuotePrice), SplitFactor()) + raw(Dividend) -
                                 raw(BuyPrice) * amount - raw(BuyFees));
    case sidSold:
        // A sold item uses the sell price without any split factor and subtracts both buy and sell
        // fees.
        return Currency::fromRaw(amount * raw(SellPrice) + raw(Dividend) - raw(BuyPrice) * amount - raw(BuyFees) -
                                 raw(SellFees));
    case sidWatch:
        break;
    }
    return Currency();
}

double TStockItem::GainLoss() const
{
    if (Status() == sidWatch)
        return 0;
    // The denominator is the full cost including buy fees; a zero or negative cost returns 0.
    // Example: 10 at 20 with fee 5 gives 205, so a net gain of 41 is 20%.
    const Currency d = Currency::fromRaw(raw(BuyPrice) * static_cast<LD>(Amount) + raw(BuyFees));
    if (d.raw <= 0)
        return 0;
    return toPercent(raw(NetGainLoss()) / raw(d) * 100);
}

Currency TStockItem::QuoteChange() const
{
    // On the split day itself (same whole day of TDateTime), yesterday's price is still pre-split,
    // so it is divided by the ratio. Example: 100 / 2 = 50 against a price of 52 gives a change of
    // 2.
    if (!UpdateError && std::floor(QuoteDateTime) == std::floor(SplitDate) && SplitRatio != 0)
        return Currency::fromRaw(raw(QuotePrice) - raw(QuoteYesterday) / static_cast<LD>(SplitRatio));
    return Currency::fromRaw(raw(QuotePrice) - raw(QuoteYesterday));
}

double TStockItem::QuoteChPerc() const
{
    // A zero or negative yesterday's price gives 0 instead of dividing.
    if (QuoteYesterday.raw <= 0)
        return 0;
    return toPercent(raw(QuoteChange()) / raw(QuoteYesterday) * 100);
}

double TStockItem::ChAfterPerc() const
{
    if (Status() != sidSold || SellPrice.raw <= 0)
        return 0;
    const LD f = SplitFactor();
    // Both sides use the sell price scaled to the quote's basis. Example: sell 30, factor 1, quote
    // 33 gives 10%.
    return toPercent(checkedDivide(raw(QuotePrice) - f * raw(SellPrice), f * raw(SellPrice)) * 100);
}

Currency TStockItem::ChangeAfter() const
{
    if (Status() != sidSold)
        return Currency();
    return Currency::fromRaw((raw(QuotePrice) - SplitFactor() * raw(SellPrice)) * static_cast<LD>(Amount));
}

Currency TStockItem::AdjBuyPrice() const
{
    // Spreads the buy fees over the shares. Example: 10 shares at 20 with fee 5 gives 20.5.
    if (Status() == sidWatch || !(Amount > 0))
        return Currency();
    const LD amount = static_cast<LD>(Amount);
    return Currency::fromRaw((amount * raw(BuyPrice) + raw(BuyFees)) / amount);
}

Currency TStockItem::AdjSellPrice() const
{
    if (Status() != sidSold || !(Amount > 0))
        return Currency();
    const LD amount = static_cast<LD>(Amount);
    // Sell fees lower the per-share proceeds. Example: 10 at 30 with fee 5 gives 29.5.
    return Currency::fromRaw((amount * raw(SellPrice) - raw(SellFees)) / amount);
}

int TStockItem::PriceTargetState() const
{
    // A failed update reports no alert even when the stale price is past a target. A target of
    // zero or less disables that side, and the upper target is checked first.
    if (UpdateError)
        return 0;
    if (WarnAbove.raw > 0 && QuotePrice > WarnAbove)
        return 1;
    if (WarnBelow.raw > 0 && QuotePrice < WarnBelow)
        return -1;
    return 0;
}

void TStockItem::assign(const TSortedCollectionItem &other)
{
    const auto *src = dynamic_cast<const TStockItem *>(&other);
    if (!src)
        throw EModelError("Invalid property value");
    StockName = src->StockName;
    Symbol = src->Symbol;
    Group = src->Group;
    Comment = src->Comment;
    WarnBelow = src->WarnBelow;
    WarnAbove = src->WarnAbove;
    Amount = src->Amount;
    BuyDate = src->BuyDate;
    BuyPrice = src->BuyPrice;
    BuyFees = src->BuyFees;
    Dividend = src->Dividend;
    SplitRatio = src->SplitRatio;
    SplitDate = src->SplitDate;
    SellDate = src->SellDate;
    SellPrice = src->SellPrice;
    SellFees = src->SellFees;
    QuoteAsk = src->QuoteAsk;
    QuoteBid = src->QuoteBid;
    QuoteDateTime = src->QuoteDateTime;
    QuoteHigh = src->QuoteHigh;
    QuoteLow = src->QuoteLow;
    Quote52WHigh = src->Quote52WHigh;
    Quote52WLow = src->Quote52WLow;
    QuotePrice = src->QuotePrice;
    QuoteVolume = src->QuoteVolume;
    QuoteOpen = src->QuoteOpen;
    QuoteYesterday = src->QuoteYesterday;
    UpdateError = src->UpdateError;
}

const IndexInfo &indexInfo(TIndexIds id)
{
    // Rows follow TIndexIds order; at() throws std::out_of_range for an id outside 0 to 3.
    static const std::array<IndexInfo, kIndexCount> table = {{
        {"DOW", "Dow Jones Industrial Average", "^DJI", "idiDOW"},
        {"NASDAQ", "Nasdaq Composite", "^IXIC", "idiNASDAQ"},
        {"S&P 500", "Standard and Poor's 500", "^SPC", "idiSP500"},
        {"BOND", "Treasury Securities 30-Year Bond", "^TYX", "idiBOND"},
    }};
    return table.at(static_cast<size_t>(id));
}

QString TIndexItem::shortName() const
{
    return QString::fromLatin1(indexInfo(IndexId).shortName);
}

QString TIndexItem::longName() const
{
    return QString::fromLatin1(indexInfo(IndexId).longName);
}

void TIndexItem::refreshSymbol()
{
    Symbol = QString::fromLatin1(indexInfo(IndexId).symbol);
}

void TIndexItem::assign(const TSortedCollectionItem &other)
{
    TStockItem::assign(other);
    // Copying from a plain TStockItem keeps this item's own IndexId.
    if (const auto *src = dynamic_cast<const TIndexItem *>(&other))
        IndexId = src->IndexId;
}

} // namespace stockharbour
