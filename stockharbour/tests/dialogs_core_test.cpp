// The rules behind the stock, portfolio and web dialogs, without widgets.
#include "model_test_support.h"

#include "stockharbour/model/group_editing.h"
#include "stockharbour/model/portfolio.h"
#include "stockharbour/model/portfolio_editing.h"
#include "stockharbour/model/portfolio_list.h"
#include "stockharbour/model/stock_data.h"
#include "stockharbour/model/stock_operations.h"
#include "stockharbour/model/web_links.h"

#include <gtest/gtest.h>

using namespace stockharbour;
using stockharbour::testing::money;
namespace Ops = stockharbour::StockOperations;

namespace {

// Adds a new item to p and fills it as a bought lot of ABC with buy date 40000, taking amount,
// price, fees and dividend from the arguments; the reference it returns is the item p holds, so
// each test reads and changes p's own data through it.
TStockItem &boughtIn(TPortfolio &p, double amount, double price, double fee, double dividend)
{
    TStockItem &s = *p.addStock();
    s.Symbol = QStringLiteral("ABC");
    s.Amount = amount;
    s.BuyPrice = money(price);
    s.BuyDate = 40000;
    s.BuyFees = money(fee);
    s.Dividend = money(dividend);
    return s;
}

} // namespace

TEST(StockOperations, SellingPartOfALotDividesFeesAndDividend)
{
    TPortfolio p;
    p.CashReserve = money(100);
    TStockItem &held = boughtIn(p, 100, 10, 10, 5);
    // The entry is read in order as 40 shares, sell date 40100, price 12, fees 3 and true to book
    // the proceeds in the cash reserve; since only part of the lot is sold, the sold shares go to
    // a second item of the same portfolio.
    TStockItem &sold = Ops::sell(held, {40, 40100, money(12), money(3), true});
    ASSERT_EQ(p.count(), 2);
    EXPECT_NE(&sold, &held);
    EXPECT_EQ(held.Amount, 60);
    // Fees and dividend are split by share count: the 60 kept carry 60/100 of 10 = 6 and of 5 = 3,
    // and the 40 sold carry 4 and 2.
    EXPECT_EQ(held.BuyFees, money(6));
    EXPECT_EQ(held.Dividend, money(3));
    EXPECT_EQ(held.Status(), sidBought);
    EXPECT_EQ(sold.Amount, 40);
    EXPECT_EQ(sold.BuyFees, money(4));
    EXPECT_EQ(sold.Dividend, money(2));
    EXPECT_EQ(sold.SellPrice, money(12));
    EXPECT_EQ(sold.SellFees, money(3));
    EXPECT_EQ(sold.Status(), sidSold);
    EXPECT_EQ(sold.Symbol, "ABC");
    // 100 + 40 × 12 − 3
    EXPECT_EQ(p.CashReserve, money(577));
}

TEST(StockOperations, SellingEverythingSellsThePositionItself)
{
    TPortfolio p;
    TStockItem &held = boughtIn(p, 100, 10, 10, 5);
    // Selling all 100 shares makes no new item and returns the same one; with the cash flag false
    // the reserve keeps its zero default.
    TStockItem &sold = Ops::sell(held, {100, 40100, money(12), money(0), false});
    EXPECT_EQ(&sold, &held);
    EXPECT_EQ(p.count(), 1);
    EXPECT_EQ(p.CashReserve, Currency());
}

TEST(StockOperations, BuyingWithTheCashBoxCanMakeTheReserveNegative)
{
    TPortfolio p;
    TStockItem &s = *p.addStock();
    // 10 × 25.50 + 9.99 = 264.99 comes out of a reserve of 0; the buy is not refused for lack of
    // cash.
    Ops::buy(s, {10, 40000, money(25.5), money(9.99), true});
    EXPECT_EQ(s.Status(), sidBought);
    EXPECT_EQ(p.CashReserve, money(-264.99));
}

TEST(StockOperations, AddingSharesAveragesThePrice)
{
    TPortfolio p;
    p.CashReserve = money(2000);
    TStockItem &s = boughtIn(p, 100, 10, 5, 0);
    Ops::addShares(s, 50, money(20), money(7), true);
    EXPECT_EQ(s.Amount, 150);
    // The raw value 133333 is the average price (100 × 10 + 50 × 20) / 150 = 13.3333 at four
    // decimals; fees add up, 5 + 7 = 12.
    EXPECT_EQ(s.BuyPrice, Currency(133333));
    EXPECT_EQ(s.BuyFees, money(12));
    EXPECT_EQ(s.BuyDate, 40000);
    // The first buy date stays, and the reserve pays 50 × 20 + 7: 2000 − 1007 = 993.
    EXPECT_EQ(p.CashReserve, money(993));
}

TEST(StockOperations, SplitRoundsSharesToEvenAndDividesPrices)
{
    TPortfolio p;
    TStockItem &s = boughtIn(p, 101, 30, 5, 1);
    s.WarnBelow = money(15);
    s.WarnAbove = money(45);
    Ops::split(s, 3, 2, 40500);
    // A 3-for-2 split gives 101 × 3 / 2 = 151.5 shares, and the half goes to the even neighbour
    // 152; buy price and both warn limits divide by 1.5, while buy fees stay.
    EXPECT_EQ(s.Amount, 152);
    EXPECT_EQ(s.BuyPrice, money(20));
    EXPECT_EQ(s.WarnBelow, money(10));
    EXPECT_EQ(s.WarnAbove, money(30));
    EXPECT_EQ(s.BuyFees, money(5));
    EXPECT_DOUBLE_EQ(s.SplitRatio, 1.5);
    EXPECT_EQ(s.SplitDate, 40500);

    TStockItem &watched = *p.addStock();
    watched.Amount = 10;
    watched.WarnAbove = money(8);
    // This item has no buy date; its amount of 10 stays after a 2-for-1 split while its warn limit
    // halves, and the split date 0 is stored as given.
    Ops::split(watched, 2, 1, 0);
    EXPECT_EQ(watched.Amount, 10);
    EXPECT_EQ(watched.WarnAbove, money(4));
    EXPECT_EQ(watched.SplitDate, 0);
}

TEST(StockOperations, SplitWithoutDateAppliesToOlderQuotesToo)
{
    TStockItem s;
    s.QuotePrice = money(50);
    s.QuoteDateTime = 1000;
    s.UpdateError = false;
    Ops::split(s, 2, 1, 0);
    EXPECT_EQ(s.SplitFactor(), 1); // no quote predates a split of date 0
    // The quote time 1000 is older than the split date 2000, so the 2-for-1 factor now applies to
    // that quote.
    Ops::split(s, 2, 1, 2000);
    EXPECT_EQ(s.SplitFactor(), 2);
}

TEST(StockOperations, DateCheck)
{
    const TDateTime now = toDateTime(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    struct Case {
        TDateTime date;
        Ops::DateCheck expected;
    } cases[] = {
        {0, Ops::DateCheck::Ok},
        {toDateTime(QDate(1900, 1, 1)), Ops::DateCheck::Invalid},
        {toDateTime(QDate(1905, 3, 13)), Ops::DateCheck::Invalid},
        {toDateTime(QDate(1905, 3, 14)), Ops::DateCheck::Ok},
        {toDateTime(QDate(2026, 12, 14)), Ops::DateCheck::Ok},
        {toDateTime(QDate(2026, 12, 15)), Ops::DateCheck::Future},
        {std::nan(""), Ops::DateCheck::Invalid},
    };
    // Zero stands for no date and passes; the lower limit day itself passes and the day before
    // does not, the current day passes and the day after it is Future, and NaN is Invalid. The
    // streamed date names a failing case.
    for (const Case &c : cases)
        EXPECT_EQ(Ops::checkDate(c.date, now), c.expected) << c.date;
    EXPECT_EQ(Ops::dateCheckMessage(Ops::DateCheck::Invalid), "Invalid date has been specified. Please correct.");
    EXPECT_EQ(Ops::dateCheckMessage(Ops::DateCheck::Future), "You cannot specify dates in the future here.");
}

TEST(StockOperations, CashReserveTextUsesTheMoneyFormat)
{
    stockharbour::testing::useUsLocale();
    // The US locale fixes the separators, so -1234.5 reads -1,234.50 in the two-decimal money
    // format; the & before Adjust marks the label's shortcut letter.
    EXPECT_EQ(Ops::cashReserveText(money(-1234.5)), "&Adjust cash reserve (current value is -1,234.50)");
}

TEST(StockOperations, PropertiesWithoutBuyDateStoreNowAndBookCashOnlyOnStatusChange)
{
    TPortfolio p;
    p.CashReserve = money(5000);
    TStockItem &s = *p.addStock();
    Ops::PropertiesEntry entry;
    entry.symbol = QStringLiteral("IBM");
    entry.amount = 100;
    entry.buyPrice = money(10);
    entry.buyFees = money(5);
    entry.warnBelowOn = false;
    entry.warnBelow = money(3);
    // The third argument is the status before the edit and the fourth the current time. With no
    // buy date in the entry, 45000.25 becomes the buy date, and the step from watch to bought
    // takes 100 × 10 + 5 from the reserve: 5000 − 1005 = 3995.
    Ops::applyProperties(s, entry, sidWatch, 45000.25);
    EXPECT_EQ(s.BuyDate, 45000.25);
    EXPECT_EQ(s.Status(), sidBought);
    // The limit's switch is off, so the stored limit is cleared even though the entry carries 3.
    EXPECT_EQ(s.WarnBelow, Currency());
    EXPECT_EQ(p.CashReserve, money(3995));
    // Editing the bought position again changes no cash.
    entry.buyDate = s.BuyDate;
    entry.buyFees = money(8);
    // The status before this edit is already bought, so the fee change from 5 to 8 is not booked.
    Ops::applyProperties(s, entry, sidBought, 45001);
    EXPECT_EQ(p.CashReserve, money(3995));
    // Selling without a date: today, and the proceeds come in.
    entry.sellPrice = money(12);
    entry.sellFees = money(2);
    // A sell price moves the status on from bought, so 100 × 12 − 2 = 1198 comes in: 3995 + 1198 =
    // 5193, and the empty sell date takes the time 45002.
    Ops::applyProperties(s, entry, sidBought, 45002);
    EXPECT_EQ(s.SellDate, 45002);
    EXPECT_EQ(p.CashReserve, money(5193));
}

TEST(WebLinks, AddressesOfASymbol)
{
    WebLinks::Hosts hosts;
    hosts.finance = QStringLiteral("http://fin.example");
    hosts.news = QStringLiteral("http://news.example/");
    // Link 1 uses the news host without doubling its trailing slash; the symbol is lower-cased,
    // its first letter forms a folder and its dot is written as %2E.
    EXPECT_EQ(WebLinks::linkAddress(1, QStringLiteral("BRK.A"), hosts), "http://news.example/n/b/brk%2Ea.html");
    // A host without a trailing slash gains one before the path.
    EXPECT_EQ(WebLinks::linkAddress(0, QStringLiteral("IBM"), hosts), "http://fin.example/q?s=ibm&d=b");
    EXPECT_EQ(WebLinks::linkAddress(5, QStringLiteral("IBM"), hosts), "http://news.example/e/l/i/ibm.html");
    // An empty symbol gives an empty address.
    EXPECT_EQ(WebLinks::linkAddress(2, QString(), hosts), "");
    // Lookup text keeps its case; the blank becomes + and the & becomes %26 so it cannot start a
    // new query field.
    EXPECT_EQ(WebLinks::lookupAddress(QStringLiteral("Big Blue&Co"), hosts), "http://fin.example/l?s=Big+Blue%26Co");
    hosts.realTime = QStringLiteral("http://rt.example");
    EXPECT_EQ(WebLinks::realTimeAddress(QStringLiteral("MSFT"), QStringLiteral("Quote"), hosts),
              "http://rt.example/rt/frt/quotes?symbol=MSFT&type=Quote");
    EXPECT_EQ(WebLinks::signUpAddress(hosts), "http://rt.example/dl/frt/register");
}

TEST(WebLinks, NormalizeAddress)
{
    EXPECT_EQ(WebLinks::normalizeAddress(QStringLiteral("  www.broker.example ")), "http://www.broker.example");
    EXPECT_EQ(WebLinks::normalizeAddress(QStringLiteral("https://a.example")), "https://a.example");
    EXPECT_EQ(WebLinks::normalizeAddress(QStringLiteral("   ")), "");
}

TEST(WebLinks, TradeSitesRebuiltFromRows)
{
    using WebLinks::TradeSite;
    // A row without a tab uses its whole text as both name and address; a tab separates the name
    // from the address.
    EXPECT_EQ(WebLinks::parseTradeSite(QStringLiteral("Plain")), (TradeSite {"Plain", "Plain"}));
    EXPECT_EQ(WebLinks::parseTradeSite(QStringLiteral("A\thttp://a")), (TradeSite {"A", "http://a"}));
    const std::vector<TradeSite> rows = {{"A", "http://a"}, {"B", ""}, {"C", "http://c"}};
    // Rows with an empty address are dropped, so the default at row 2 becomes entry 1; a default
    // that pointed at a dropped row gives -1.
    auto list = WebLinks::rebuildTradeSites(rows, 2);
    EXPECT_EQ(list.entries, (QStringList {"A\thttp://a", "C\thttp://c"}));
    EXPECT_EQ(list.defaultIndex, 1);
    EXPECT_EQ(WebLinks::rebuildTradeSites(rows, 1).defaultIndex, -1);
    // The hint for a site holds its name, a |, then a longer text naming its login page; index -1
    // gives the general text.
    EXPECT_EQ(WebLinks::tradeHint(list.entries, 1), "C|Go to login page of C");
    EXPECT_EQ(WebLinks::tradeHint(list.entries, -1), "Online trading sites");
}

TEST(PortfolioEditing, NamesAndDuplicates)
{
    TPortfolioList list;
    for (const char *name : {"Growth", "Income", "Main"})
        list.add(QString::fromLatin1(name), std::make_unique<TPortfolio>());
    // The proposed name carries the number passed in, here the count plus one.
    EXPECT_EQ(PortfolioEditing::proposedName(list.count() + 1), "Portfolio #4");
    // Names compare without case, and only an unchanged old name is exempt: changing just the case
    // of a portfolio's own name still counts as a duplicate, and an empty old name, as for a new
    // portfolio, exempts nothing.
    EXPECT_TRUE(PortfolioEditing::isDuplicateName(list, QStringLiteral("GROWTH"), QStringLiteral("Growth")));
    EXPECT_FALSE(PortfolioEditing::isDuplicateName(list, QStringLiteral("Growth"), QStringLiteral("Growth")));
    EXPECT_TRUE(PortfolioEditing::isDuplicateName(list, QStringLiteral("income"), QString()));
    EXPECT_FALSE(PortfolioEditing::isDuplicateName(list, QStringLiteral("Value"), QStringLiteral("Growth")));
    EXPECT_EQ(PortfolioEditing::duplicateNameMessage(QStringLiteral("X")),
              "A Portfolio named \"X\" already exists. Please choose different name.");
}

TEST(PortfolioEditing, AddedColumnWidths)
{
    const std::vector<PortfolioColumn> automatic = {{cidName, 0}, {cidAmount, 0}};
    const std::vector<PortfolioColumn> sized = {{cidName, 120}, {cidAmount, 0}};
    const std::vector<TStockColumn> visible = {cidName, cidValue, cidAmount};
    // Columns come out in the visible order and listed columns keep their widths, 0 included; the
    // added Value column gets 0 while all old widths are 0, and 60 once Name has width 120.
    EXPECT_EQ(PortfolioEditing::rebuildColumns(automatic, visible),
              (std::vector<PortfolioColumn> {{cidName, 0}, {cidValue, 0}, {cidAmount, 0}}));
    EXPECT_EQ(PortfolioEditing::rebuildColumns(sized, visible),
              (std::vector<PortfolioColumn> {{cidName, 120}, {cidValue, 60}, {cidAmount, 0}}));
}

TEST(ColumnChooser, FixedSymbolPinsSymbolToTheTop)
{
    // The second argument is the pin flag, off here; Comment is visible yet missing from the
    // available list, where Symbol comes first.
    ColumnChooser chooser({{cidName, 0}, {cidAmount, 0}, {cidComment, 0}}, false);
    EXPECT_EQ(chooser.visible(), (std::vector<TStockColumn> {cidName, cidAmount, cidComment}));
    ASSERT_FALSE(chooser.available().empty());
    EXPECT_EQ(chooser.available().front(), cidSymbol);
    EXPECT_TRUE(std::find(chooser.available().begin(), chooser.available().end(), cidComment) ==
                chooser.available().end());
    EXPECT_FALSE(chooser.changed());

    // Pinning moves Symbol from the available list to the top of the visible one and counts as a
    // change.
    chooser.setFixedSymbol(true);
    EXPECT_EQ(chooser.visible().front(), cidSymbol);
    EXPECT_NE(chooser.available().front(), cidSymbol);
    EXPECT_TRUE(chooser.changed());
    // The pinned row 0 can neither leave nor move down, and row 1 cannot move above it.
    EXPECT_FALSE(chooser.canMoveToAvailable(0));
    EXPECT_FALSE(chooser.canMoveDown(0));
    EXPECT_FALSE(chooser.canMoveUp(1));
    EXPECT_TRUE(chooser.canMoveDown(1));
    // Inserting before the pinned entry lands second.
    const TStockColumn first = chooser.available().front();
    // The return value is the visible index where the column landed.
    EXPECT_EQ(chooser.moveToVisible(0, 0), 1);
    EXPECT_EQ(chooser.visible()[1], first);
    // Back to the available list, at its table place.
    EXPECT_EQ(chooser.moveToAvailable(1), 0);
    EXPECT_EQ(chooser.available().front(), first);
    // The comment column leaves without being offered.
    EXPECT_EQ(chooser.moveToAvailable(3), -1);
    EXPECT_EQ(chooser.visible(), (std::vector<TStockColumn> {cidSymbol, cidName, cidAmount}));
}

TEST(GroupEditList, RenamingKeepsIdsAndDuplicatesAreRefused)
{
    TStockData data;
    data.resetToDefault();
    TStockGroupList &groups = data.groups;
    groups.addGroup(QStringLiteral("Tech"));
    groups.addGroup(QStringLiteral("Energy"));
    const int techId = groups.group(1)->ID;
    TPortfolio &p = *data.portfolios.portfolio(0);
    TStockItem &general = *p.addStock();
    general.Group = 0;
    TStockItem &energy = *p.addStock();
    energy.Group = groups.group(2)->ID;

    GroupEditList edit(groups);
    // Duplicates are found without case among the other entries, so appending tech and renaming
    // entry 0 to ENERGY are both refused.
    EXPECT_FALSE(edit.append(QStringLiteral("tech")));
    EXPECT_FALSE(edit.rename(0, QStringLiteral("ENERGY")));
    // Unlike portfolio names, changing only the case of an entry's own name is accepted.
    EXPECT_TRUE(edit.rename(1, QStringLiteral("TECH")));
    EXPECT_TRUE(edit.rename(0, QStringLiteral("Everything")));
    EXPECT_EQ(edit.remove(2), 1);
    EXPECT_TRUE(edit.append(QStringLiteral("Funds")));
    edit.swap(0, 1);
    // apply writes the edited list into groups in its new order and returns the ID of the entry at
    // the index given, here the new Funds group.
    const int selected = edit.apply(groups, 2);

    ASSERT_EQ(groups.count(), 3);
    EXPECT_EQ(groups.group(0)->Name, "TECH");
    // Renamed and moved entries keep their IDs.
    EXPECT_EQ(groups.group(0)->ID, techId);
    EXPECT_EQ(groups.group(1)->Name, "Everything");
    EXPECT_EQ(groups.group(1)->ID, 0);
    EXPECT_EQ(groups.group(2)->Name, "Funds");
    EXPECT_EQ(selected, groups.group(2)->ID);
    EXPECT_NE(selected, energy.Group); // the deleted group's ID is never reused
    // Items keep their group IDs: group 0 now shows as Everything, while the removed group's ID
    // finds no name.
    EXPECT_EQ(groups.groupName(general.Group), "Everything");
    EXPECT_EQ(groups.groupName(energy.Group), "");
}
