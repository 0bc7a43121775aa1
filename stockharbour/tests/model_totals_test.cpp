/*
 * Checks columnTotal and summaryFigure, which sum the positions of a TPortfolio for one column or
 * summary entry as of a given day and return a CellView of text, sign and arrow glyph. Texts use
 * the US locale, which is set before each test. A zero total or a total that faults in any
 * position shows blank text, and positions bought on the given day are left out of today's change.
 */
#include "model_test_support.h"

#include "stockharbour/model/portfolio_totals.h"

#include <gtest/gtest.h>

using namespace stockharbour;
using namespace stockharbour::testing;

namespace {
constexpr TDateTime kToday = 37000;
} // namespace

class Totals : public ::testing::Test {
protected:
    void SetUp() override { useUsLocale(); }
};

TEST_F(Totals, EmptyPortfolioHasBlankTotalsAndSummary)
{
    TPortfolio p;
    for (int column = 0; column < kStockColumnCount; ++column)
        EXPECT_EQ(columnTotal(p, column, kToday).text, QString()) << column;
    for (int i = 0; i < kSummaryCount; ++i)
        EXPECT_EQ(summaryFigure(p, i, kToday).text, QString()) << i;
}

TEST_F(Totals, BoughtTodayCountsForValueButNotForTodaysChange)
{
    TPortfolio p;
    TStockItem *old = p.addStock();
    makeBought(*old, 100, 10, 11);
    old->QuoteYesterday = money(10);
    TStockItem *fresh = p.addStock();
    makeBought(*fresh, 50, 20, 21);
    fresh->QuoteYesterday = money(20);
    fresh->BuyDate = kToday;

    // Value counts both positions: 100 x 11 + 50 x 21 = 2150. Today's change counts only the older
    // one, (11 - 10) x 100 = 100, because the other was bought on kToday.
    EXPECT_EQ(columnTotal(p, cidValue, kToday).text, QStringLiteral("2,150.00"));
    const CellView change = columnTotal(p, cidQuoteChange, kToday);
    EXPECT_EQ(change.text, QStringLiteral("100.00"));
    EXPECT_EQ(change.sign, CellSign::Positive);
    const CellView percent = columnTotal(p, cidQuoteChPerc, kToday);
    EXPECT_EQ(percent.text, QStringLiteral("9.09 %")); // 100 / 1100
    EXPECT_EQ(percent.glyph, ArrowGlyph::Up);

    // A buy date with a time of day is never "today".
    fresh->BuyDate = kToday + 0.25;
    // With a fractional buy date the fresh position counts too: 100 + 50 x (21 - 20) = 150.
    EXPECT_EQ(columnTotal(p, cidQuoteChange, kToday).text, QStringLiteral("150.00"));
}

TEST_F(Totals, GainsOverBoughtAndSoldPositions)
{
    TPortfolio p;
    TStockItem *a = p.addStock();
    makeBought(*a, 100, 10, 12);
    a->BuyFees = money(10);
    TStockItem *b = p.addStock();
    makeBought(*b, 10, 50, 40);
    b->SellDate = 36100;
    b->SellPrice = money(45);
    b->SellFees = money(5);
    TStockItem *watch = p.addStock();
    watch->UpdateError = false;
    watch->QuotePrice = money(99);
    TStockItem *failed = p.addStock();
    makeBought(*failed, 1000, 1, 1);
    failed->UpdateError = true;

    // a: net 200 - 10 = 190; b: 450 - 500 - 5 = -55
    EXPECT_EQ(columnTotal(p, cidNetGainLoss, kToday).text, QStringLiteral("135.00"));
    // The gross total adds 200 and 450 - 500 = -50. The percentage base is the buy values, 1000 +
    // 500, plus the buy fees of 10.
    EXPECT_EQ(columnTotal(p, cidGrossGainLoss, kToday).text, QStringLiteral("150.00"));
    const CellView gain = columnTotal(p, cidGainLoss, kToday);
    EXPECT_EQ(gain.text, QStringLiteral("8.94 %")); // 135 / (1500 + 10)
    EXPECT_EQ(gain.sign, CellSign::Positive);
    EXPECT_EQ(columnTotal(p, cidBuyFees, kToday).text, QStringLiteral("10.00"));
    EXPECT_EQ(columnTotal(p, cidSellFees, kToday).text, QStringLiteral("5.00"));
    EXPECT_EQ(columnTotal(p, cidSellValue, kToday).text, QStringLiteral("450.00"));
    const CellView after = columnTotal(p, cidChangeAfter, kToday);
    // Only the sold position has a change since selling: (40 - 45) x 10 = -50, or -5 / 45 = -11.11
    // %.
    EXPECT_EQ(after.text, QStringLiteral("-50.00"));
    EXPECT_EQ(after.sign, CellSign::None); // no colour for the since-sell totals
    EXPECT_EQ(columnTotal(p, cidChAfterPerc, kToday).text, QStringLiteral("-11.11 %"));
    EXPECT_EQ(columnTotal(p, cidSymbol, kToday).text, QString());
}

TEST_F(Totals, FaultInOnePositionBlanksTheTotal)
{
    TPortfolio p;
    makeBought(*p.addStock(), 100, 10, 12);
    makeBought(*p.addStock(), 1e300, 10, 12);
    // The overflowing second position blanks the whole value total, with no partial sum shown.
    EXPECT_EQ(columnTotal(p, cidValue, kToday).text, QString());
    EXPECT_EQ(columnTotal(p, cidBuyFees, kToday).text, QString()); // zero total
}

TEST_F(Totals, SummaryCaptionsAndCashReserve)
{
    EXPECT_EQ(summaryCaption(0), QStringLiteral("Today's Gain/Loss ($)"));
    EXPECT_EQ(summaryCaption(5), QStringLiteral("Cash Reserve"));
    TPortfolio p;
    p.CashReserve = money(-12.5);
    const CellView cash = summaryFigure(p, 5, kToday);
    EXPECT_EQ(cash.text, QStringLiteral("-12.50"));
    EXPECT_EQ(cash.sign, CellSign::Negative);
    makeBought(*p.addStock(), 10, 1, 2);
    // One position worth 10 x 2 = 20 and bought for 10 gives 20.00 for summary 4 and 10.00 for
    // summary 2.
    EXPECT_EQ(summaryFigure(p, 4, kToday).text, QStringLiteral("20.00"));
    EXPECT_EQ(summaryFigure(p, 2, kToday).text, QStringLiteral("10.00"));
}
