/*
 * Checks how stock and index rows turn into display and export text: number formats, which cells
 * go blank by status or after an update error, trend arrows and sign colours, the column table,
 * and the removal of seconds from a time format. The fixture sets a US locale and a short time
 * format before each test, so dates and times read the same on any machine.
 */
#include "model_test_support.h"

#include "stockharbour/model/cell_text.h"
#include "stockharbour/model/value_format.h"

#include <gtest/gtest.h>

#include <set>

using namespace stockharbour;
using namespace stockharbour::testing;

class CellText : public ::testing::Test {
protected:
    void SetUp() override
    {
        useUsLocale();
        ValueFormat::setShortTimeFormat(QStringLiteral("hh:mm"));
    }
};

TEST_F(CellText, AmountShowsOnlyTheDecimalsItNeeds)
{
    // Amounts show up to four decimals, drop trailing zeros and use group separators, so 0.00004
    // rounds to 0.
    const std::pair<double, const char *> cases[] = {
        {10.0523, "10.0523"},         {100.50, "100.5"}, {1000, "1,000"},
        {1234567.25, "1,234,567.25"}, {0.00004, "0"},    {-2500.1, "-2,500.1"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(ValueFormat::amount(value), QString::fromLatin1(text)) << value;
}

TEST_F(CellText, MoneyPriceAndPercentFormats)
{
    // Money has two decimals, rounding -0.125 away from zero to -0.13; prices have four, and
    // percents two with a blank before %.
    EXPECT_EQ(ValueFormat::money(money(1234.5)), QStringLiteral("1,234.50"));
    EXPECT_EQ(ValueFormat::money(money(-0.125)), QStringLiteral("-0.13"));
    EXPECT_EQ(ValueFormat::price(money(1234.5)), QStringLiteral("1,234.5000"));
    EXPECT_EQ(ValueFormat::percent(3.14159), QStringLiteral("3.14 %"));
    EXPECT_EQ(ValueFormat::percent(-12.5), QStringLiteral("-12.50 %"));
}

TEST_F(CellText, QuoteColumnsShowNotAvailableAndBlankOnError)
{
    TStockItem s;
    // The arguments are amount 100, buy price 10 and quote 12, so the value is 100 × 12 =
    // 1,200.00.
    makeBought(s, 100, 10, 12);
    s.QuoteAsk = Currency::notAvailable();
    s.QuoteBid = money(11.99);
    EXPECT_EQ(cellText(s, cidQuoteAsk), QStringLiteral("N/A"));
    EXPECT_EQ(cellText(s, cidQuoteBid), QStringLiteral("11.9900"));
    // Volume was never set and shows N/A, like the ask marked not available.
    EXPECT_EQ(cellText(s, cidQuoteVolume), QStringLiteral("N/A"));
    EXPECT_EQ(cellText(s, cidQuoteDate), QStringLiteral("12/06/1999"));
    EXPECT_EQ(cellText(s, cidQuoteTime), QStringLiteral("12:00"));
    EXPECT_EQ(cellText(s, cidValue), QStringLiteral("1,200.00"));
    s.UpdateError = true;
    // After an update error each quote-based cell in this list is blank.
    for (int column : {cidQuoteAsk, cidQuoteBid, cidQuoteDate, cidQuotePrice, cidValue, cidGainLoss})
        EXPECT_EQ(cellText(s, column), QString()) << column;
    EXPECT_EQ(cellText(s, cidAmount), QStringLiteral("100")); // not a quote column
}

TEST_F(CellText, BlankRulesFollowStatus)
{
    TStockItem watch;
    watch.StockName = QStringLiteral("Acme");
    watch.UpdateError = false;
    watch.QuotePrice = money(3);
    watch.WarnBelow = money(2);
    // An item without a buy is a watched one: holding columns and the upper limit are blank, the
    // set lower limit shows in money format and status is empty.
    for (int column : {cidAmount, cidBuyDate, cidBuyPrice, cidValue, cidSellPrice, cidWarnAbove})
        EXPECT_EQ(cellText(watch, column), QString()) << column;
    EXPECT_EQ(cellText(watch, cidWarnBelow), QStringLiteral("2.00"));
    EXPECT_EQ(cellText(watch, cidStatus), QString());
    EXPECT_EQ(cellText(watch, cidQuotePrice), QStringLiteral("3.0000"));

    TStockItem bought;
    makeBought(bought, 10, 2, 3);
    EXPECT_EQ(cellText(bought, cidStatus), QStringLiteral("Bought"));
    // A bought item that is not sold leaves the sell price and change-after-sale cells blank.
    EXPECT_EQ(cellText(bought, cidSellPrice), QString());
    EXPECT_EQ(cellText(bought, cidChangeAfter), QString());
    EXPECT_EQ(cellText(bought, cidBuyPrice), QStringLiteral("2.0000"));
}

TEST_F(CellText, TrendGlyphsAndSignColours)
{
    // Changes under 0.1 in size give no arrow; 0.1 points up and -0.15 down.
    EXPECT_EQ(percentGlyph(0.07), ArrowGlyph::Unchanged);
    EXPECT_EQ(percentGlyph(-0.15), ArrowGlyph::Down);
    EXPECT_EQ(percentGlyph(0.1), ArrowGlyph::Up);
    EXPECT_EQ(percentGlyph(-0.09), ArrowGlyph::Unchanged);

    TStockItem s;
    makeBought(s, 10, 2, 3);
    s.QuoteYesterday = money(3.5);
    // The quote 3 is under yesterday's 3.5, so the change is negative with a down arrow, while the
    // gain over the buy price 2 is positive.
    const CellView change = cellView(s, cidQuoteChPerc);
    EXPECT_EQ(change.sign, CellSign::Negative);
    EXPECT_EQ(change.glyph, ArrowGlyph::Down);
    EXPECT_EQ(cellView(s, cidGainLoss).glyph, ArrowGlyph::Up);
    EXPECT_EQ(cellView(s, cidGainLoss).sign, CellSign::Positive);
    EXPECT_EQ(cellView(s, cidQuotePrice).sign, CellSign::None); // no sign colour
    EXPECT_EQ(cellView(s, cidQuotePrice).glyph, ArrowGlyph::None);
    // Once sold, the arrow compares the quote 3 with the sell price: below 4 it is down since
    // sale, above 2 up since sale.
    s.SellDate = 36200;
    s.SellPrice = money(4);
    EXPECT_EQ(cellView(s, cidChangeAfter).glyph, ArrowGlyph::DownSinceSale);
    s.SellPrice = money(2);
    EXPECT_EQ(cellView(s, cidChAfterPerc).glyph, ArrowGlyph::UpSinceSale);
}

TEST_F(CellText, MarketIndexRowsDiffer)
{
    TIndexItem dow;
    dow.IndexId = idiDOW;
    dow.UpdateError = false;
    dow.QuotePrice = money(11234.5);
    dow.QuoteYesterday = money(11000);
    // An index row shows its short name in the name column and its long name as comment, with
    // prices in two-decimal money format.
    EXPECT_EQ(cellText(dow, cidName), QStringLiteral("DOW"));
    EXPECT_EQ(cellText(dow, cidComment), QStringLiteral("Dow Jones Industrial Average"));
    EXPECT_EQ(cellText(dow, cidQuotePrice), QStringLiteral("11,234.50"));
    EXPECT_EQ(cellText(dow, cidQuoteChange), QStringLiteral("234.50"));
    // The percent carries an explicit + sign: (11234.5 − 11000) / 11000 = 2.13 %, and for 10000 it
    // is −1000 / 11000 = −9.09 %.
    EXPECT_EQ(cellText(dow, cidQuoteChPerc), QStringLiteral("+2.13 %"));
    dow.QuotePrice = money(10000);
    EXPECT_EQ(cellText(dow, cidQuoteChPerc), QStringLiteral("-9.09 %"));
    dow.QuotePrice = Currency::notAvailable();
    EXPECT_EQ(cellText(dow, cidQuotePrice), QStringLiteral("N/A"));
    dow.UpdateError = true;
    EXPECT_EQ(cellText(dow, cidQuotePrice), QString());
    EXPECT_EQ(cellText(dow, cidQuoteChPerc), QString());
}

TEST_F(CellText, ExportTexts)
{
    TStockGroupList groups;
    groups.addGroup(QStringLiteral("General"));
    TStockItem s;
    makeBought(s, 1000, 12.5, 13);
    s.StockName = QStringLiteral("Acme, Inc.");
    s.QuoteAsk = Currency::notAvailable();
    // Text cells are quoted so the comma stays inside the field; numbers have no separators or
    // trailing zeros, N/A stays unquoted, dates are quoted and an unsold sell price is empty.
    EXPECT_EQ(exportText(s, cidName), QStringLiteral("\"Acme, Inc.\""));
    // The group ID 0 is looked up in the list given.
    EXPECT_EQ(exportText(s, cidGroup, &groups), QStringLiteral("\"General\""));
    EXPECT_EQ(exportText(s, cidAmount), QStringLiteral("1000"));
    EXPECT_EQ(exportText(s, cidBuyPrice), QStringLiteral("12.5"));
    EXPECT_EQ(exportText(s, cidValue), QStringLiteral("13000"));
    EXPECT_EQ(exportText(s, cidQuoteAsk), QStringLiteral("N/A"));
    EXPECT_EQ(exportText(s, cidBuyDate), QStringLiteral("\"07/24/1998\""));
    EXPECT_EQ(exportText(s, cidStatus), QStringLiteral("\"Bought\""));
    EXPECT_EQ(exportText(s, cidSellPrice), QString());
}

TEST(StockColumns, CaptionsHintsAndLookups)
{
    EXPECT_EQ(columnCaption(cidAmount), QStringLiteral("Shares"));
    EXPECT_EQ(columnCaption(cidQuoteYestr), QStringLiteral("Yesterday"));
    // Ids outside the table, above or below it, get the caption Error!.
    EXPECT_EQ(columnCaption(41), QStringLiteral("Error!"));
    EXPECT_EQ(columnCaption(-1), QStringLiteral("Error!"));
    EXPECT_EQ(columnHint(cidSymbol), QStringLiteral("Symbol to identify the security (normally the ticker symbol"));
    EXPECT_EQ(columnByCaption(QStringLiteral("Since sell $")), cidChangeAfter);
    EXPECT_EQ(columnByCaption(QStringLiteral("Nothing")), cidNone);
    EXPECT_EQ(columnIdentName(cidQuote52WLow), QStringLiteral("cidQuote52WLow"));

    // The table order holds 40 distinct columns, from Symbol to change since sale.
    const auto &order = columnTableOrder();
    ASSERT_EQ(order.size(), 40u);
    EXPECT_EQ(order.front(), cidSymbol);
    EXPECT_EQ(order.back(), cidChangeAfter);
    EXPECT_EQ(std::set<TStockColumn>(order.begin(), order.end()).size(), 40u);
    EXPECT_EQ(columnAlignment(cidQuoteTime), CellAlignment::Left);
    EXPECT_EQ(columnAlignment(cidQuotePrice), CellAlignment::Right);
}

TEST(ValueFormatTime, SecondsAndFractionsLeaveTheFormat)
{
    // Inside quotes ss is text and stays; the seconds field leaves with the separator before it,
    // or after it when it leads, along with .zzz and a unit written right after it, quoted or not,
    // while AP and t stay.
    const std::pair<const char *, const char *> cases[] = {
        {"HH:mm:ss", "HH:mm"},
        {"h:mm:ss AP", "h:mm AP"},
        {"HH:mm:ss.zzz", "HH:mm"},
        {"H.mm.ss", "H.mm"},
        {"HH:mm", "HH:mm"},
        {"h:mm AP", "h:mm AP"},
        {"HH 'h' mm 'ss'", "HH 'h' mm 'ss'"},
        {"ss:mm:HH", "mm:HH"},
        {"AP h:mm:ss", "AP h:mm"},
        {"HH:mm:ss t", "HH:mm t"},
        {"H時mm分ss秒", "H時mm分"},
        {"HH 'h' mm 'min' ss 's'", "HH 'h' mm 'min'"},
    };
    for (const auto &[format, expected] : cases)
        EXPECT_EQ(ValueFormat::withoutSeconds(QString::fromUtf8(format)), QString::fromUtf8(expected)) << format;
}
