/*
 * Computes the totals row and the performance summary of a portfolio's grid. computeTotal walks
 * every position, filters it by a per-column condition and adds raw currency amounts into 64-bit
 * sums with overflow checks. Money columns format one sum; percentage columns divide a numerator
 * sum by a denominator sum. columnTotal wraps this so that an exception gives a blank cell, and
 * summaryFigure maps its six slots onto column totals plus the cash reserve.
 */
#include "stockharbour/model/portfolio_totals.h"

#include "stockharbour/model/value_format.h"

#include <cmath>

namespace stockharbour {

namespace {

qint64 checkedAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // The builtin returns true when the sum overflows; throwing then makes columnTotal blank the
    // cell instead of showing a wrapped sum.
    if (__builtin_add_overflow(a, b, &sum))
        throw EArithmeticError("Integer overflow");
    return sum;
}

struct Sums {
    qint64 a = 0; // numerator / sum
    qint64 b = 0; // denominator
};

bool boughtOrSold(const TStockItem &s)
{
    // Every status other than watch counts as bought or sold.
    return s.Status() != sidWatch;
}

// Percentage totals are rounded to four decimals and blank without a base.
CellView percentTotal(const Sums &sums, bool signed_, bool glyph)
{
    CellView view;
    // A zero denominator, for example when no position qualifies, gives an empty view instead of a
    // division.
    if (sums.b == 0)
        return view;
    // With a=150 and b=1200 the ratio is 12.5. Multiplying by 10000, rounding to the nearest
    // integer and dividing back keeps four decimals. long double keeps precision for large raw
    // sums.
    const long double ratio = static_cast<long double>(sums.a) / static_cast<long double>(sums.b) * 100;
    const double rounded = static_cast<double>(std::nearbyint(ratio * 10000) / 10000);
    view.text = ValueFormat::percent(rounded);
    if (signed_)
        view.sign = signOf(rounded);
    if (glyph)
        view.glyph = percentGlyph(rounded);
    return view;
}

CellView moneyTotal(qint64 total, bool signed_)
{
    CellView view;
    // A zero total shows blank, the same as having no positions.
    if (total == 0)
        return view;
    view.text = ValueFormat::money(Currency(total));
    if (signed_)
        view.sign = signOf(total);
    return view;
}

CellView computeTotal(const TPortfolio &p, int column, TDateTime today)
{
    Sums sums;
    const int n = p.count();
    auto each = [&](auto condition, auto figure) {
        for (int i = 0; i < n; ++i) {
            const TStockItem &s = *p.stock(i);
            if (condition(s))
                figure(s);
        }
    };
    // Positions whose last update failed are left out of quote-based totals, as are watch-only
    // positions.
    auto quoted = [](const TStockItem &s) { return !s.UpdateError && boughtOrSold(s); };
    auto quotedSold = [](const TStockItem &s) { return !s.UpdateError && s.Status() == sidSold; };
    // A position whose BuyDate equals today adds nothing to today's change.
    auto today_ = [&](const TStockItem &s) { return quoted(s) && s.BuyDate != today; };
    // The per-share change is multiplied by Amount in long double and turned back into raw units
    // through Currency::fromRaw.
    auto todayChange = [](const TStockItem &s) {
        return Currency::fromRaw(static_cast<long double>(s.QuoteChange().raw) * static_cast<long double>(s.Amount))
            .raw;
    };

    switch (column) {
    case cidBuyFees:
        each(boughtOrSold, [&](const TStockItem &s) { sums.a = checkedAdd(sums.a, s.BuyFees.raw); });
        return moneyTotal(sums.a, false);
    case cidDividend:
        each(boughtOrSold, [&](const TStockItem &s) { sums.a = checkedAdd(sums.a, s.Dividend.raw); });
        return moneyTotal(sums.a, false);
    case cidSellFees:
        // Sell fees count sold positions regardless of update errors.
        each([](const TStockItem &s) { return s.Status() == sidSold; },
             [&](const TStockItem &s) { sums.a = checkedAdd(sums.a, s.SellFees.raw); });
        return moneyTotal(sums.a, false);
    case cidValue:
        each(quoted, [&](const TStockItem &s) { sums.a = checkedAdd(sums.a, s.QuoteValue().raw); });
        return moneyTotal(sums.a, false);
    case cidQuoteChange:
        each(today_, [&](const TStockItem &s) { sums.a = checkedAdd(sums.a, todayChange(s)); });
        return moneyTotal(sums.a, true);
    case cidQuoteChPerc:
        // The numerator is today's change and the denominator is the current quote value of the
        // same positions.
        each(today_, [&](const TStockItem &s) {
            sums.a = checkedAdd(sums.a, todayChange(s));
            sums.b = checkedAdd(sums.b, s.QuoteValue().raw);
        });
        return percentTotal(sums, true, true);
    case cidBuyValue:
        each(quoted, [&](const TStockItem &s) { sums.a = checkedAdd(sums.a, s.BuyValue().raw); });
        return moneyTotal(sums.a, false);
    case cidSellValue:
        each(quotedSold, [&](const TStockItem &s) { sums.a = checkedAdd(sums.a, s.SellValue().raw); });
        return moneyTotal(sums.a, false);
    case cidGainLoss:
        each(quoted, [&](const TStockItem &s) {
            sums.a = checkedAdd(sums.a, s.NetGainLoss().raw);
            // The base is the cost including buy fees, so the percentage is net gain over the
            // money put in.
            sums.b = checkedAdd(checkedAdd(sums.b, s.BuyValue().raw), s.BuyFees.raw);
        });
        return percentTotal(sums, true, true);
    case cidGrossGainLoss:
        each(quoted, [&](const TStockItem &s) { sums.a = checkedAdd(sums.a, s.GrossGainLoss().raw); });
        return moneyTotal(sums.a, true);
    case cidNetGainLoss:
        each(quoted, [&](const TStockItem &s) { sums.a = checkedAdd(sums.a, s.NetGainLoss().raw); });
        return moneyTotal(sums.a, true);
    case cidChAfterPerc:
        each(quotedSold, [&](const TStockItem &s) {
            sums.a = checkedAdd(sums.a, s.ChangeAfter().raw);
            sums.b = checkedAdd(sums.b, s.SellValue().raw);
        });
        return percentTotal(sums, false, false);
    case cidChangeAfter:
        each(quotedSold, [&](const TStockItem &s) { sums.a = checkedAdd(sums.a, s.ChangeAfter().raw); });
        return moneyTotal(sums.a, false);
    // Columns without a total get an empty cell.
    default:
        return {};
    }
}

} // namespace

CellView columnTotal(const TPortfolio &portfolio, int column, TDateTime today)
{
    try {
        // Any std::exception raised while summing yields a blank cell rather than reaching the
        // caller.
        return computeTotal(portfolio, column, today);
    } catch (const std::exception &) {
        return {};
    }
}

QString summaryCaption(int index)
{
    static const char *const captions[kSummaryCount] = {
        "Today's Gain/Loss ($)", "Today's Gain/Loss (%)", "Total Gain/Loss ($)",
        "Total Gain/Loss (%)",   "Market Value",          "Cash Reserve",
    };
    // An index outside 0..kSummaryCount-1 gives an empty caption.
    return index >= 0 && index < kSummaryCount ? QString::fromLatin1(captions[index]) : QString();
}

CellView summaryFigure(const TPortfolio &portfolio, int index, TDateTime today)
{
    switch (index) {
    // Slots follow the caption order: today's $ and %, then total $ and %, then market value.
    case 0:
        return columnTotal(portfolio, cidQuoteChange, today);
    case 1:
        return columnTotal(portfolio, cidQuoteChPerc, today);
    case 2:
        return columnTotal(portfolio, cidNetGainLoss, today);
    case 3:
        return columnTotal(portfolio, cidGainLoss, today);
    case 4:
        return columnTotal(portfolio, cidValue, today);
    case 5: {
        CellView view;
        // The cash reserve carries a sign but no glyph, and is blank when zero.
        if (portfolio.CashReserve.raw != 0) {
            view.text = ValueFormat::money(portfolio.CashReserve);
            view.sign = signOf(portfolio.CashReserve.raw);
        }
        return view;
    }
    default:
        return {};
    }
}

} // namespace stockharbour
