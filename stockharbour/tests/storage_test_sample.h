/*
 * Fills a model so the storage tests can round-trip it through the data file format. It starts
 * from the default content, adds a group and a second portfolio, and sets a mix of extreme and
 * ordinary values on the main portfolio, its first position and the market indexes. A second
 * position has only a symbol set.
 */
#pragma once

#include "model_test_support.h"

#include "stockharbour/model/stock_data.h"

namespace stockharbour::testing {

// A content with every stored property away from its default.
inline void fillSample(TStockData &data)
{
    data.resetToDefault();
    data.groups.addGroup(QStringLiteral("Tech"));
    TPortfolio *main = data.portfolios.portfolio(0);
    main->Comment = QStringLiteral("long-term");
    main->SortColumn = cidQuoteChPerc;
    main->SortAscending = false;
    main->SortGroups = true;
    main->FixedSymbol = false;
    main->LastUpdate = 36892.75;
    main->UpdMode = updHours;
    main->UpdValue = 300;
    main->UpdHour = 9;
    main->CashReserve = money(1234.5678);
    // The widths include a very large and a negative value, beyond what the user interface would
    // produce.
    main->setColumns({{cidSymbol, 60}, {cidAmount, 100000}, {cidAdjSellPrice, -3}});
    TStockItem *s = main->addStock();
    s->StockName = QStringLiteral("Acme \u20ac Corp"); // a code-page character above 0x7F
    s->Symbol = QStringLiteral("ACME");
    s->Group = 1;
    s->Comment = QStringLiteral("c");
    s->WarnBelow = money(1.5);
    s->WarnAbove = money(99.9999);
    s->Amount = 1.0 / 3.0;
    s->BuyDate = 36000.123456789;
    s->BuyPrice = money(12.3456);
    s->BuyFees = money(9.95);
    s->Dividend = money(0.0001);
    s->SplitRatio = 1.5;
    s->SplitDate = 36500;
    s->SellDate = 36600.5;
    s->SellPrice = money(13);
    s->SellFees = money(10);
    s->QuoteAsk = money(13.1);
    s->QuoteBid = money(13.05);
    s->QuoteDateTime = 36700.6;
    s->QuoteHigh = money(14);
    s->QuoteLow = money(12);
    // Raw currency values are set directly rather than through money(), to check that large
    // magnitudes of both signs are stored exactly.
    s->Quote52WHigh = Currency(9000000000001234);
    s->Quote52WLow = Currency(-9000000000004321);
    s->QuotePrice = money(13.07);
    s->QuoteVolume = 1.5e9;
    s->QuoteOpen = money(12.9);
    s->QuoteYesterday = money(-3);
    s->UpdateError = false;
    s->ErrorReported = true;
    main->addStock()->Symbol = QStringLiteral("WATCH");
    // A 300-character symbol forces a long string in the second portfolio.
    data.addPortfolio(QStringLiteral("second"))->addStock()->Symbol = QString(300, QLatin1Char('x'));
    data.indexes->UpdMode = updManual;
    data.indexes->LastUpdate = 36000.5;
    indexItem(*data.indexes, 2)->QuotePrice = money(1400.25);
    data.currentPortfolio = 1;
}

} // namespace stockharbour::testing
