/*
 * Times applyQuoteResponse on a generated comma-separated quote response against a portfolio
 * holding the same symbols, at 1,000 and 10,000 lines. Also times parseQuoteLine on a single line.
 * symbolFor gives both sides the same keys, S00000, S00001, …, so every line has a matching
 * position.
 */
#include "stockharbour/model/portfolio.h"
#include "stockharbour/quotes/quote_applier.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

using namespace stockharbour;

namespace {

QString symbolFor(int i)
{
    return QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0'));
}

QByteArray response(int lines)
{
    QByteArray body;
    for (int i = 0; i < lines; ++i) {
        const QByteArray s = symbolFor(i).toLatin1();
        // Each line holds a quoted name and symbol and fixed prices, dates and ranges. One field
        // runs from 10.5 to 99.5 by i % 90, and each line ends in CRLF.
        body += "\"Company " + s + "\",\"" + s +
            "\",12.51,12.49,\"3/7/2001\",\"4:00pm\",\"12.00 - 13.00\","
            "\"9.50 - 20.25\"," +
            QByteArray::number(10 + i % 90) + ".5,1234567,12.10,12.30\r\n";
    }
    return body;
}

void fillPortfolio(TPortfolio &list, int positions)
{
    for (int i = 0; i < positions; ++i)
        list.addStock()->Symbol = symbolFor(i);
}

// A response of n lines applied to a portfolio of n positions: linear
// matching keeps the time per line flat as n grows.
void BM_ApplyResponse(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const QByteArray body = response(n);
    TPortfolio list;
    fillPortfolio(list, n);
    for (auto _ : state) {
        const ApplyStats stats = applyQuoteResponse(body, list);
        benchmark::DoNotOptimize(stats);
    }
    // One item is one response line, matched to one position.
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ApplyResponse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ParseLine(benchmark::State &state)
{
    // trimmed() drops the trailing CRLF, so the parser sees exactly one line.
    const QString line = QString::fromLatin1(response(1).trimmed());
    for (auto _ : state)
        benchmark::DoNotOptimize(parseQuoteLine(line));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseLine);

} // namespace
