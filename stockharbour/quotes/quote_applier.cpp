/*
 * Turns quote-service response bodies into position updates. Each body is decoded and cut into
 * lines, and each line is parsed by parseQuoteLine and written into matching positions by
 * applyQuoteLine. applyQuoteResponse serves a whole list through a symbol table built once per
 * call, and applySingleQuote serves a single position. requestSymbols builds the symbol list a
 * request is made from.
 */
#include "stockharbour/quotes/quote_applier.h"

#include "platform/core/text_codec.h"
#include "stockharbour/model/portfolio.h"
#include "stockharbour/model/stock_item.h"

#include <QHash>
#include <QVarLengthArray>

namespace stockharbour {

namespace {

// Calls visit once per newline-separated line until it returns false. A body ending in a newline
// gets no empty last line, because the remaining view is then empty; blank lines inside the body
// are still visited.
template <typename Visit> void forEachLine(const QByteArray &body, Visit visit)
{
    const QString text = platform::Cp1252::toUnicode(body);
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf(u'\n');
        const QStringView line = end < 0 ? rest : rest.left(end);
        rest = end < 0 ? QStringView() : rest.mid(end + 1);
        if (!visit(line))
            return;
    }
}

} // namespace

void applyQuoteLine(const QuoteLine &q, TStockItem &item)
{
    // Set first: a step that faults leaves it set.
    item.UpdateError = true;
    // validSteps counts the leading steps that parsed, so step s is stored only when validSteps >
    // s. A line stopped at Price, for example, stores ask through the 52-week range and leaves
    // price, previous close, volume and open as they were.
    const int steps = q.validSteps;
    if (steps > QuoteLine::Ask)
        item.QuoteAsk = Currency(q.ask);
    if (steps > QuoteLine::Bid)
        item.QuoteBid = Currency(q.bid);
    if (steps > QuoteLine::DateTime)
        item.QuoteDateTime = q.dateTime;
    if (steps > QuoteLine::DayRange) {
        item.QuoteLow = Currency(q.dayLow);
        item.QuoteHigh = Currency(q.dayHigh);
    }
    if (steps > QuoteLine::YearRange) {
        item.Quote52WLow = Currency(q.yearLow);
        item.Quote52WHigh = Currency(q.yearHigh);
    }
    if (steps > QuoteLine::Price)
        item.QuotePrice = Currency(q.price);
    if (steps > QuoteLine::Yesterday)
        item.QuoteYesterday = Currency(q.yesterday);
    if (steps > QuoteLine::Volume)
        item.QuoteVolume = q.volume;
    if (steps > QuoteLine::Open)
        item.QuoteOpen = Currency(q.open);
    // Only a complete line can clear the error, and then only when the price is non-zero.
    if (q.isComplete())
        item.UpdateError = item.QuotePrice.raw == 0;
}

QStringList requestSymbols(TPortfolio &list)
{
    QStringList symbols;
    for (int i = 0; i < list.count(); ++i) {
        TStockItem *item = list.stock(i);
        // Index items recompute their symbol before it is read, so the request carries the current
        // one.
        if (auto *index = dynamic_cast<TIndexItem *>(item))
            index->refreshSymbol();
        if (!item->Symbol.isEmpty())
            symbols.append(item->Symbol);
    }
    return symbols;
}

ApplyStats applyQuoteResponse(const QByteArray &body, TPortfolio &list)
{
    // One pass over the positions, then one look-up per line: linear in
    // both, however many positions share a symbol.
    QHash<QString, QVarLengthArray<TStockItem *, 2>> bySymbol;
    bySymbol.reserve(list.count());
    for (int i = 0; i < list.count(); ++i) {
        TStockItem *item = list.stock(i);
        // Positions with the same symbol share one entry in list order; positions with an empty
        // symbol are collected too.
        bySymbol[item->Symbol].append(item);
    }
    ApplyStats stats;
    forEachLine(body, [&](QStringView text) {
        const QuoteLine q = parseQuoteLine(text);
        if (!q.hasSymbol)
            return true;
        ++stats.lines;
        const auto found = bySymbol.constFind(q.symbol);
        if (found == bySymbol.cend())
            return true;
        // A symbol that appears on several lines is applied again for each one, so the last such
        // line wins for every field it stores.
        for (TStockItem *item : found.value()) {
            applyQuoteLine(q, *item);
            ++stats.updatedPositions;
        }
        return true;
    });
    return stats;
}

bool applySingleQuote(const QByteArray &body, TStockItem &item)
{
    bool matched = false;
    forEachLine(body, [&](QStringView text) {
        const QuoteLine q = parseQuoteLine(text);
        if (!q.hasSymbol || q.symbol != item.Symbol)
            return true;
        applyQuoteLine(q, item);
        if (item.StockName.isEmpty() || item.StockName == item.Symbol)
            item.StockName = q.name;
        matched = true;
        return false;
    });
    return matched;
}

} // namespace stockharbour
