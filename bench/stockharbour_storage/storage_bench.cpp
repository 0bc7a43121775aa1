// Data-file throughput and portfolio arithmetic on 100 portfolios of 100
// positions with full quotes.
#include "stockharbour/model/portfolio_totals.h"
#include "stockharbour/model/stock_data.h"
#include "stockharbour/storage/data_file_format.h"

#include <benchmark/benchmark.h>

using namespace stockharbour;

namespace {

void fill(TStockData &data)
{
    // resetToDefault leaves portfolio 0 to reuse. The loop adds 99 more, for 100 portfolios of 100
    // stocks each.
    data.resetToDefault();
    for (int p = 0; p < 100; ++p) {
        TPortfolio *portfolio =
            p == 0 ? data.portfolios.portfolio(0) : data.addPortfolio(QStringLiteral("Portfolio %1").arg(p));
        portfolio->CashReserve = Currency::fromValue(1000 + p);
        portfolio->SortColumn = cidGainLoss;
        for (int i = 0; i < 100; ++i) {
            TStockItem *s = portfolio->addStock();
            // base is between 10 and 209. For example, i = 1, p = 1 gives 10 + (37 + 11) % 200 =
            // 58. Each quote field below is a fixed multiple of it.
            const double base = 10 + (i * 37 + p * 11) % 200;
            s->StockName = QStringLiteral("Company number %1 Inc.").arg(i);
            s->Symbol = QStringLiteral("SYM%1").arg(i);
            s->Comment = QStringLiteral("kept since the first purchase");
            s->Amount = 100 + i;
            s->BuyDate = 36000 + i;
            s->BuyPrice = Currency::fromValue(base);
            s->BuyFees = Currency::fromValue(9.95);
            s->Dividend = Currency::fromValue(i * 0.25);
            // Stocks with i = 0, 3, …, 99 are sold, so 34 stocks per portfolio have sale fields.
            if (i % 3 == 0) {
                s->SellDate = 36500 + i;
                s->SellPrice = Currency::fromValue(base * 1.1);
                s->SellFees = Currency::fromValue(9.95);
            }
            s->QuoteAsk = Currency::fromValue(base * 1.21);
            s->QuoteBid = Currency::fromValue(base * 1.19);
            s->QuoteDateTime = 37000.6;
            s->QuoteHigh = Currency::fromValue(base * 1.25);
            s->QuoteLow = Currency::fromValue(base * 1.15);
            s->Quote52WHigh = Currency::fromValue(base * 1.5);
            s->Quote52WLow = Currency::fromValue(base * 0.7);
            s->QuotePrice = Currency::fromValue(base * 1.2);
            s->QuoteVolume = 1234567 + i;
            s->QuoteOpen = Currency::fromValue(base * 1.18);
            s->QuoteYesterday = Currency::fromValue(base * 1.17);
            s->UpdateError = false;
        }
    }
}

// The data is filled on the first call only. BM_WriteDataFile and BM_ReadDataFile then share the
// same unchanged data.
const TStockData &sample()
{
    static TStockData data;
    static bool filled = false;
    if (!filled) {
        fill(data);
        filled = true;
    }
    return data;
}

void BM_WriteDataFile(benchmark::State &state)
{
    const TStockData &data = sample();
    qint64 bytes = 0;
    for (auto _ : state) {
        // The sizes actually produced are summed, so the byte rate holds even if output length
        // varied.
        const QByteArray out = DataFileFormat::write(data);
        bytes += out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteDataFile)->Unit(benchmark::kMillisecond);

void BM_ReadDataFile(benchmark::State &state)
{
    // The file image is written once before the loop. Each iteration reads it into a fresh
    // TStockData, so earlier reads leave nothing behind.
    const QByteArray bytes = DataFileFormat::write(sample());
    for (auto _ : state) {
        TStockData data;
        const auto result = DataFileFormat::read(bytes, data);
        if (!result.ok)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(data.portfolios.count());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    // The size is reported in megabytes of 10^6 bytes.
    state.counters["file_MB"] = bytes.size() / 1e6;
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond);

// Every column total and summary figure of every portfolio, then a sort of
// each portfolio.
void BM_TotalsAndSort(benchmark::State &state)
{
    // This benchmark fills its own copy because it sorts, and so changes, the portfolios. sample()
    // returns read-only data.
    TStockData data;
    fill(data);
    for (auto _ : state) {
        for (int p = 0; p < data.portfolios.count(); ++p) {
            TPortfolio *portfolio = data.portfolios.portfolio(p);
            // Every total and figure uses the same date value, 37000, so each pass computes the
            // same work.
            for (int column = 0; column < kStockColumnCount; ++column)
                benchmark::DoNotOptimize(columnTotal(*portfolio, column, 37000));
            for (int i = 0; i < kSummaryCount; ++i)
                benchmark::DoNotOptimize(summaryFigure(*portfolio, i, 37000));
            // The direction flips every pass, so each sort starts from the order the previous pass
            // left, in the opposite direction.
            portfolio->SortAscending = !portfolio->SortAscending;
            portfolio->sort();
        }
    }
}
BENCHMARK(BM_TotalsAndSort)->Unit(benchmark::kMillisecond);

} // namespace
