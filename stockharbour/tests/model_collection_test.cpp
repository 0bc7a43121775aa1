/*
 * Exercises the model's collections: the IDs the sorted collection base hands out, which items
 * each collection accepts, moving items between collections, portfolio defaults, copying and
 * sorting, the named portfolio list and the default data set. Each test builds its own objects, so
 * none depends on another's state.
 */
#include "model_test_support.h"

#include "stockharbour/model/stock_data.h"

#include <gtest/gtest.h>

using namespace stockharbour;
using namespace stockharbour::testing;

TEST(SortedCollection, IdsCountOnAndSurviveClear)
{
    TStockGroupList groups;
    EXPECT_EQ(groups.addGroup(QStringLiteral("a"))->ID, 0);
    EXPECT_EQ(groups.addGroup(QStringLiteral("b"))->ID, 1);
    groups.clear();
    EXPECT_EQ(groups.count(), 0);
    EXPECT_EQ(groups.addGroup(QStringLiteral("c"))->ID, 2); // the counter is not reset
    EXPECT_EQ(groups.findById(2), groups.item(0));
    // The cleared group's ID 0 is not found again.
    EXPECT_EQ(groups.findById(0), nullptr);
}

TEST(SortedCollection, RefusesItemsOfAnotherClass)
{
    TPortfolio portfolio;
    try {
        // An item of the wrong class is refused with EModelError and its message, and the
        // collection stays empty.
        portfolio.append(std::make_unique<TStockGroupItem>());
        FAIL() << "accepted a group in a portfolio";
    } catch (const EModelError &e) {
        EXPECT_STREQ(e.what(), "Invalid property value");
    }
    // A portfolio of the Indexes kind refuses stock items in turn.
    TPortfolio indexes(TPortfolio::Kind::Indexes);
    EXPECT_THROW(indexes.append(std::make_unique<TStockItem>()), EModelError);
    EXPECT_EQ(portfolio.count(), 0);
}

TEST(SortedCollection, MoveIndexOfAndChangingCollection)
{
    TPortfolio a;
    TPortfolio b;
    TStockItem *first = a.addStock();
    TStockItem *second = a.addStock();
    a.move(1, 0);
    EXPECT_EQ(a.indexOf(second), 0);
    EXPECT_EQ(a.indexOf(first), 1);
    b.addStock();
    b.addStock();
    // setCollection takes the item out of a and appends it to b, where it gets b's next ID, 2.
    first->setCollection(&b);
    EXPECT_EQ(a.count(), 1);
    EXPECT_EQ(b.count(), 3);
    EXPECT_EQ(first->collection(), &b);
    EXPECT_EQ(first->ID, 2);
    EXPECT_EQ(b.indexOf(first), 2);
}

TEST(Portfolio, DefaultsAndColumns)
{
    TPortfolio p;
    EXPECT_EQ(p.SortColumn, cidName);
    EXPECT_TRUE(p.SortAscending);
    EXPECT_TRUE(p.FixedSymbol);
    EXPECT_EQ(p.UpdMode, updMinutes);
    EXPECT_EQ(p.UpdValue, 15);
    EXPECT_EQ(p.UpdHour, -1);
    ASSERT_EQ(p.columns().size(), 10u);
    EXPECT_EQ(p.columns().front().id, cidSymbol);
    EXPECT_EQ(p.columns().back().id, cidQuoteVolume);

    // Of 60 columns given, one of them cidNone, 50 are kept.
    std::vector<PortfolioColumn> many(60, PortfolioColumn {cidName, 40});
    many[1].id = cidNone;
    p.setColumns(many);
    EXPECT_EQ(p.columns().size(), 50u);
}

TEST(Portfolio, CopyLeavesCashReserveBehind)
{
    TPortfolio source;
    source.Comment = QStringLiteral("c");
    source.CashReserve = money(500);
    source.UpdMode = updDays;
    source.UpdHour = 17;
    source.SortGroups = true;
    source.setColumns({{cidAmount, 70}});
    makeBought(*source.addStock(), 1, 2, 3);
    source.UpdatedSinceStart = true;
    TPortfolio copy;
    // assign copies settings, columns and stocks, but the cash reserve and the updated flag keep
    // the copy's defaults.
    copy.assign(source);
    EXPECT_EQ(copy.CashReserve, Currency());
    EXPECT_FALSE(copy.UpdatedSinceStart);
    EXPECT_EQ(copy.Comment, source.Comment);
    EXPECT_EQ(copy.UpdMode, updDays);
    EXPECT_EQ(copy.UpdHour, 17);
    EXPECT_TRUE(copy.SortGroups);
    EXPECT_EQ(copy.columns(), source.columns());
    ASSERT_EQ(copy.count(), 1);
    EXPECT_EQ(copy.stock(0)->Amount, 1);
}

namespace {
QStringList names(const TPortfolio &p)
{
    QStringList list;
    for (int i = 0; i < p.count(); ++i)
        list << p.stock(i)->StockName;
    return list;
}
} // namespace

TEST(PortfolioSort, NamesCompareUpperCasedGreatestFirstWhenAscending)
{
    TPortfolio p;
    for (const char *name : {"Alpha", "beta", "Gamma", "alphA2"})
        p.addStock()->StockName = QString::fromLatin1(name);
    // Ascending compares upper-cased names and puts the greatest first: GAMMA, BETA, ALPHA2,
    // ALPHA.
    p.sort();
    EXPECT_EQ(names(p), QStringList({"Gamma", "beta", "alphA2", "Alpha"}));
    p.SortAscending = false;
    p.sort();
    EXPECT_EQ(names(p), QStringList({"Alpha", "alphA2", "beta", "Gamma"}));
}

TEST(PortfolioSort, GroupsStayTogetherInListOrderBothWays)
{
    TStockGroupList groups;
    const int tech = groups.addGroup(QStringLiteral("Tech"))->ID;
    const int general = groups.addGroup(QStringLiteral("General"))->ID;
    TPortfolio p;
    p.setGroups(&groups);
    p.SortGroups = true;
    p.SortColumn = cidQuotePrice;
    const struct {
        const char *name;
        int group;
        double price;
    } rows[] = {{"g1", general, 5}, {"t1", tech, 1}, {"g2", general, 9}, {"t2", tech, 7}, {"x", 99, 3}};
    for (const auto &r : rows) {
        TStockItem *s = p.addStock();
        s->StockName = QString::fromLatin1(r.name);
        s->Group = r.group;
        s->QuotePrice = money(r.price);
    }
    p.sort();
    // Groups keep the list's order in both directions, with the unknown group 99 first; only the
    // price order inside each group turns, ascending putting 7 before 1 and 9 before 5.
    EXPECT_EQ(names(p), QStringList({"x", "t2", "t1", "g2", "g1"}));
    p.SortAscending = false;
    p.sort();
    EXPECT_EQ(names(p), QStringList({"x", "t1", "t2", "g1", "g2"}));
}

TEST(PortfolioSort, FloatKeysIgnoreDifferencesBelowATenThousandth)
{
    TPortfolio p;
    p.SortColumn = cidAmount;
    TStockItem *a = p.addStock();
    TStockItem *b = p.addStock();
    a->Amount = 1.00001;
    b->Amount = 1.00002;
    // Amounts 0.00001 apart compare equal; at 0.0002 apart compare returns 1 when the first is
    // smaller, matching greatest first when ascending.
    EXPECT_EQ(p.compare(*a, *b), 0);
    b->Amount = 1.0002;
    EXPECT_EQ(p.compare(*a, *b), 1);
    EXPECT_EQ(p.compare(*b, *a), -1);
    p.SortColumn = cidStatus;
    makeBought(*a, 1, 1, 1);
    // For status, the bought item a ranks before the watched b.
    EXPECT_EQ(p.compare(*a, *b), -1);
    p.SortColumn = cidNone;
    // Without a sort column these two items compare equal.
    EXPECT_EQ(p.compare(*a, *b), 0);
}

TEST(PortfolioList, SortedCaseInsensitiveWithoutDuplicates)
{
    TPortfolioList list;
    // add returns the sorted position: Alpha goes before beta at 0, and BETA is a duplicate
    // without case, so -1.
    EXPECT_EQ(list.add(QStringLiteral("beta"), std::make_unique<TPortfolio>()), 0);
    EXPECT_EQ(list.add(QStringLiteral("Alpha"), std::make_unique<TPortfolio>()), 0);
    EXPECT_EQ(list.add(QStringLiteral("gamma"), std::make_unique<TPortfolio>()), 2);
    EXPECT_EQ(list.add(QStringLiteral("BETA"), std::make_unique<TPortfolio>()), -1);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.indexOfName(QStringLiteral("GAMMA")), 2);
    // Renaming re-sorts, so zeta moves to index 2; renaming onto another name is refused without
    // case.
    EXPECT_TRUE(list.rename(0, QStringLiteral("zeta")));
    EXPECT_EQ(list.name(2), QStringLiteral("zeta"));
    EXPECT_FALSE(list.rename(2, QStringLiteral("Gamma")));
    list.portfolio(0)->addStock();
    list.portfolio(1)->addStock();
    EXPECT_EQ(list.totalStockCount(), 2);
}

TEST(StockData, DefaultContent)
{
    TStockData data;
    data.resetToDefault();
    ASSERT_EQ(data.portfolios.count(), 1);
    EXPECT_EQ(data.portfolios.name(0), QStringLiteral("Main Portfolio"));
    ASSERT_EQ(data.groups.count(), 1);
    EXPECT_EQ(data.groups.group(0)->Name, QStringLiteral("General"));
    EXPECT_EQ(data.groups.group(0)->ID, 0);
    // The default group's ID 0 equals a new item's group, so new items fall into General.
    EXPECT_EQ(TStockItem().Group, 0);
    ASSERT_EQ(data.indexes->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(indexItem(*data.indexes, i)->IndexId, static_cast<TIndexIds>(i));
    EXPECT_EQ(data.groups.groupName(0), QStringLiteral("General"));
    // An unknown ID gives an empty name and rank -1.
    EXPECT_EQ(data.groups.groupName(7), QString());
    EXPECT_EQ(data.groups.groupRank(7), -1);
}
