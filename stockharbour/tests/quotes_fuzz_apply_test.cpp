// Fuzz target: any answer body applied to a small portfolio and to the
// single-symbol check must neither crash nor leave a quote inconsistent.
#include "stockharbour/model/portfolio.h"
#include "stockharbour/quotes/quote_applier.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace stockharbour;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TPortfolio list;
    for (const char *symbol : {"ABC", "ABC", "^TYX", "abc", ""})
        list.addStock()->Symbol = QString::fromLatin1(symbol);
    applyQuoteResponse(body, list);
    for (int i = 0; i < list.count(); ++i) {
        const TStockItem *item = list.stock(i);
        // A price of exactly 0 is always an update error.
        if (item->QuotePrice.raw == 0 && !item->UpdateError)
            std::abort();
    }
    TStockItem single;
    single.Symbol = QStringLiteral("ABC");
    applySingleQuote(body, single);
    return 0;
}
