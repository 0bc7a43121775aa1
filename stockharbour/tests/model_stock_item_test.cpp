/*
 * Checks how TStockItem derives a position's status, money figures, split adjustment, price-target
 * state and copies from its raw fields, and how TIndexItem refreshes its symbol from its index
 * table. Each test fills a default item directly or through makeBought, which sets up a bought
 * position with a fresh quote and UpdateError cleared. Expected figures are built with money, so
 * they use the same Currency rounding as the model. Figures that throw EArithmeticError are
 * expected to show as error text through cellText.
 */
#include "model_test_support.h"

#include "stockharbour/model/cell_text.h"

#include <gtest/gtest.h>

using namespace stockharbour;
using namespace stockharbour::testing;

// A position is sold only with a nonzero amount, buy price, buy date, sell price and sell date,
// and bought needs only the first three. A zero in any of those three makes it watched, whatever
// the sell fields hold.
TEST(StockItem, StatusFollowsAmountPricesAndDates)
{
    struct Case {
        double amount, buyPrice, buyDate, sellPrice, sellDate;
        TStockStatus expected;
    };
    const Case cases[] = {
        {100, 10, 36000, 0, 0, sidBought},    {100, 10, 36000, 12, 0, sidBought}, // sell price without sell date
        {100, 10, 36000, 12, 36100, sidSold}, {0, 10, 36000, 12, 36100, sidWatch},
        {100, 0, 36000, 0, 0, sidWatch},      {100, 10, 0, 0, 0, sidWatch},
    };
    for (const Case &c : cases) {
        TStockItem s;
        s.Amount = c.amount;
        s.BuyPrice = money(c.buyPrice);
        s.BuyDate = c.buyDate;
        s.SellPrice = money(c.sellPrice);
        s.SellDate = c.sellDate;
        EXPECT_EQ(s.Status(), c.expected) << c.amount << " " << c.buyPrice << " " << c.sellDate;
    }
}

TEST(StockItem, NewPositionDefaults)
{
    TStockItem s;
    // A new item has no quote yet: its quote fields are not available or -1, the split ratio is
    // neutral and UpdateError starts set.
    EXPECT_TRUE(s.QuoteAsk.isNotAvailable());
    EXPECT_TRUE(s.QuotePrice.isNotAvailable());
    EXPECT_EQ(s.QuoteDateTime, -1.0);
    EXPECT_EQ(s.QuoteVolume, -1.0);
    EXPECT_EQ(s.SplitRatio, 1.0);
    EXPECT_TRUE(s.UpdateError);
    EXPECT_FALSE(s.ErrorReported);
}

TEST(StockItem, DerivedFiguresOfBoughtAndSoldPositions)
{
    TStockItem s;
    makeBought(s, 100, 10, 12.5);
    s.BuyFees = money(9.95);
    s.Dividend = money(5);
    EXPECT_EQ(s.QuoteValue(), money(1250));
    EXPECT_EQ(s.BuyValue(), money(1000));
    EXPECT_EQ(s.SellValue(), Currency::notAvailable());
    EXPECT_EQ(s.DiffperShare(), money(2.5));
    // Gross gain is the quote value minus the buy value plus the dividend: 1250 - 1000 + 5 = 255.
    // Net gain subtracts the buy fees, 255 - 9.95 = 245.05, and the percentage divides the net
    // gain by the buy value plus fees.
    EXPECT_EQ(s.GrossGainLoss(), money(255));
    EXPECT_EQ(s.NetGainLoss(), money(245.05));
    EXPECT_DOUBLE_EQ(s.GainLoss(), 245.05 / 1009.95 * 100);
    // The adjusted buy price spreads the fees over the shares: (1000 + 9.95) / 100 = 10.0995. An
    // unsold position has a zero adjusted sell price.
    EXPECT_EQ(s.AdjBuyPrice(), money(10.0995));
    EXPECT_EQ(s.AdjSellPrice(), Currency());

    s.SellPrice = money(11);
    s.SellDate = 36200;
    s.SellFees = money(10);
    ASSERT_EQ(s.Status(), sidSold);
    EXPECT_EQ(s.SellValue(), money(1100));
    // Once the position is sold, gains use the sell value in place of the quote: 1100 - 1000 + 5 =
    // 105 gross, and 105 - 9.95 - 10 = 85.05 net.
    EXPECT_EQ(s.GrossGainLoss(), money(105));
    EXPECT_EQ(s.NetGainLoss(), money(85.05));
    // The change since selling compares the quote with the sell price: (12.5 - 11) x 100 = 150.
    // The adjusted sell price is (1100 - 10) / 100 = 10.9.
    EXPECT_EQ(s.ChangeAfter(), money(150));
    EXPECT_DOUBLE_EQ(s.ChAfterPerc(), (12.5 - 11.0) / 11.0 * 100);
    EXPECT_EQ(s.AdjSellPrice(), money(10.9));
}

TEST(StockItem, WatchedPositionHasNoValuation)
{
    TStockItem s;
    s.QuotePrice = money(5);
    s.UpdateError = false;
    // Without an amount, buy price and buy date the item is watched, so its values are not
    // available and its gains and percentages are zero, even though a quote is present.
    EXPECT_EQ(s.QuoteValue(), Currency::notAvailable());
    EXPECT_EQ(s.BuyValue(), Currency::notAvailable());
    EXPECT_EQ(s.GrossGainLoss(), Currency());
    EXPECT_EQ(s.DiffperShare(), Currency());
    EXPECT_EQ(s.GainLoss(), 0);
}

TEST(StockItem, SplitRecordedTodayWithQuoteFromYesterday)
{
    const TDateTime today = 36600;
    TStockItem s;
    makeBought(s, 200, 5, 20);
    s.QuoteYesterday = money(40);
    s.SplitRatio = 2;
    s.SplitDate = today;
    s.QuoteDateTime = today - 1 + 0.66; // still the pre-split quote
    // The split was recorded today but the quote is from the day before, so the quote is still in
    // pre-split units and the factor is the ratio, 2. The value divides by it, 200 x 20 / 2 =
    // 2000, while the per-share difference scales the buy price up instead, 20 - 2 x 5 = 10.
    EXPECT_EQ(s.SplitFactor(), 2);
    EXPECT_EQ(s.QuoteValue(), money(200 * 20 / 2.0));
    EXPECT_EQ(s.DiffperShare(), money(20 - 2 * 5));
    EXPECT_EQ(s.QuoteChange(), money(20 - 40)); // different day: plain change

    s.QuoteDateTime = today + 0.4; // the first post-split quote
    // A quote dated on the split day is already in post-split units, so the factor drops to 1 and
    // yesterday's close is divided by the ratio instead: 20 - 40 / 2 = 0.
    EXPECT_EQ(s.SplitFactor(), 1);
    EXPECT_EQ(s.QuoteValue(), money(200 * 20));
    EXPECT_EQ(s.QuoteChange(), money(20 - 40 / 2.0));

    // With an update error the factor stays 1, even for a pre-split quote time.
    s.UpdateError = true;
    s.QuoteDateTime = today - 1;
    EXPECT_EQ(s.SplitFactor(), 1);
}

// QuoteValue multiplies the amount by the raw price, in units of 0.0001, and rounds the product
// once, with ties going to the even raw value, the same way for negative prices.
TEST(StockItem, DerivedFiguresRoundOnceTiesToEven)
{
    struct Case {
        double amount;
        qint64 priceRaw;
        qint64 expectedRaw;
    };
    // 0.5 x 0.0001 = 0.00005 -> 0.0000; 1.5 x 0.0001 = 0.00015 -> 0.0002
    const Case cases[] = {{0.5, 1, 0}, {1.5, 1, 2}, {2.5, 1, 2}, {3.5, 1, 4}, {0.5, -1, 0}, {1.5, -1, -2}};
    for (const Case &c : cases) {
        TStockItem s;
        s.Amount = c.amount;
        // The buy price stays positive, so a negative quote still leaves the position bought.
        s.BuyPrice = Currency(c.priceRaw > 0 ? c.priceRaw : 1);
        s.BuyDate = 1;
        s.QuotePrice = Currency(c.priceRaw);
        s.UpdateError = false;
        EXPECT_EQ(s.QuoteValue().raw, c.expectedRaw) << c.amount << " x " << c.priceRaw;
    }
}

TEST(StockItem, ArithmeticFaultsShowErrorText)
{
    useUsLocale();
    TStockItem s;
    makeBought(s, 1e300, 10, 12);
    // An amount of 1e300 overflows Currency, so QuoteValue throws. cellText turns the fault into
    // error text for that cell only, and it also returns error text for column number 77.
    EXPECT_THROW(s.QuoteValue(), EArithmeticError);
    EXPECT_EQ(cellText(s, cidValue), kCellErrorText);
    EXPECT_EQ(cellText(s, cidSymbol), QString()); // other cells unaffected
    EXPECT_EQ(cellText(s, 77), kCellErrorText);
}

TEST(StockItem, QuoteChangePercentNeedsYesterday)
{
    TStockItem s;
    s.UpdateError = false;
    s.QuotePrice = money(10);
    s.QuoteYesterday = Currency::notAvailable();
    // Without yesterday's close the percentage is 0; with 8 it is (10 - 8) / 8 x 100 = 25.
    EXPECT_EQ(s.QuoteChPerc(), 0);
    s.QuoteYesterday = money(8);
    EXPECT_DOUBLE_EQ(s.QuoteChPerc(), 25);
}

// PriceTargetState is -1 when the price is below WarnBelow, 1 when it is above WarnAbove and 0
// otherwise. A zero limit is off, an update error gives 0 and the comparisons are strict; when
// both limits hold, the above state wins.
TEST(StockItem, PriceTargetState)
{
    struct Case {
        double below, above, price;
        bool error;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 10, false, 0},  {9, 0, 8, false, -1},  {0, 9, 10, false, 1},
        {9, 11, 10, false, 0}, {12, 9, 10, false, 1}, // both hold: above wins
        {0, 9, 10, true, 0},   {9, 0, 9, false, 0},
    };
    for (const Case &c : cases) {
        TStockItem s;
        s.WarnBelow = money(c.below);
        s.WarnAbove = money(c.above);
        s.QuotePrice = money(c.price);
        s.UpdateError = c.error;
        EXPECT_EQ(s.PriceTargetState(), c.expected) << c.below << " " << c.above << " " << c.price;
    }
}

TEST(StockItem, AssignCopiesAllButIdAndErrorReported)
{
    TStockItem a;
    makeBought(a, 7, 3, 4);
    a.ID = 5;
    a.StockName = QStringLiteral("Acme");
    a.Comment = QStringLiteral("note");
    a.ErrorReported = true;
    a.QuoteVolume = 1234;
    a.SplitRatio = 3;
    TStockItem b;
    b.ID = 9;
    b.assign(a);
    EXPECT_EQ(b.ID, 9);
    // assign keeps the target's own ID and ErrorReported, and copies the names, amount, quote
    // volume, split ratio and UpdateError.
    EXPECT_FALSE(b.ErrorReported);
    EXPECT_EQ(b.StockName, a.StockName);
    EXPECT_EQ(b.Comment, a.Comment);
    EXPECT_EQ(b.Amount, 7);
    EXPECT_EQ(b.QuoteVolume, 1234);
    EXPECT_EQ(b.SplitRatio, 3);
    EXPECT_EQ(b.UpdateError, false);
}

TEST(IndexItem, TableAndSymbolRefresh)
{
    TIndexItem item;
    item.IndexId = idiSP500;
    item.Symbol = QStringLiteral("junk");
    // refreshSymbol overwrites whatever symbol was stored with the one from the index table for
    // IndexId, and the same table supplies the short and long names.
    item.refreshSymbol();
    EXPECT_EQ(item.Symbol, QStringLiteral("^SPC"));
    EXPECT_EQ(item.shortName(), QStringLiteral("S&P 500"));
    EXPECT_EQ(item.longName(), QStringLiteral("Standard and Poor's 500"));
}
