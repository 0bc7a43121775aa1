#pragma once

#include "stockharbour/model/currency.h"
#include "stockharbour/model/date_time.h"
#include "stockharbour/model/sorted_collection.h"

#include <QString>

namespace stockharbour {

enum TStockStatus { sidWatch, sidBought, sidSold };

// One line of a portfolio: a watched, bought or sold security with its
// latest quote. Stored fields are public values; derived figures are
// computed on demand and throw EArithmeticError on overflow or division by
// zero.
class TStockItem : public TSortedCollectionItem {
public:
    TStockItem() = default;

    QString StockName;
    QString Symbol;
    int Group = 0;
    QString Comment;
    Currency WarnBelow;
    Currency WarnAbove;
    double Amount = 0;
    TDateTime BuyDate = 0;
    Currency BuyPrice;
    Currency BuyFees;
    Currency Dividend;
    double SplitRatio = 1.0;
    TDateTime SplitDate = 0;
    TDateTime SellDate = 0;
    Currency SellPrice;
    Currency SellFees;
    Currency QuoteAsk = Currency::notAvailable();
    Currency QuoteBid = Currency::notAvailable();
    TDateTime QuoteDateTime = kDateNotAvailable;
    Currency QuoteHigh = Currency::notAvailable();
    Currency QuoteLow = Currency::notAvailable();
    Currency Quote52WHigh = Currency::notAvailable();
    Currency Quote52WLow = Currency::notAvailable();
    Currency QuotePrice = Currency::notAvailable();
    double QuoteVolume = -1;
    Currency QuoteOpen = Currency::notAvailable();
    Currency QuoteYesterday = Currency::notAvailable();
    bool UpdateError = true;
    bool ErrorReported = false;

    TStockStatus Status() const;
    // Converts a quote that predates a recorded split to the post-split basis.
    long double SplitFactor() const;

    Currency QuoteValue() const;
    Currency BuyValue() const;
    Currency SellValue() const;
    Currency DiffperShare() const;
    Currency GrossGainLoss() const;
    Currency NetGainLoss() const;
    double GainLoss() const;
    Currency QuoteChange() const;
    double QuoteChPerc() const;
    double ChAfterPerc() const;
    Currency ChangeAfter() const;
    Currency AdjBuyPrice() const;
    Currency AdjSellPrice() const;

    // +1 above the upper target, -1 below the lower one, 0 otherwise.
    int PriceTargetState() const;

    // Copies every stored field except ID and ErrorReported.
    void assign(const TSortedCollectionItem &other) override;
};

enum TIndexIds { idiDOW, idiNASDAQ, idiSP500, idiBOND };
constexpr int kIndexCount = 4;

struct IndexInfo {
    const char *shortName;
    const char *longName;
    const char *symbol;
    const char *identName; // "idiDOW" as the data file spells it
};
const IndexInfo &indexInfo(TIndexIds id);

// A market index: a position standing for one of the four fixed indexes.
class TIndexItem : public TStockItem {
public:
    TIndexItem() = default;

    TIndexIds IndexId = idiDOW;

    QString shortName() const;
    QString longName() const;
    // Puts the symbol of the index into Symbol (done before every request).
    void refreshSymbol();

    void assign(const TSortedCollectionItem &other) override;
};

} // namespace stockharbour
