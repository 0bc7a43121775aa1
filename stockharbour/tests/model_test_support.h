#pragma once

#include "platform/testing/test_environment.h"
#include "stockharbour/model/stock_item.h"

#include <QLocale>
#include <QString>

namespace stockharbour::testing {

inline Currency money(double value)
{
    return Currency::fromValue(value);
}

// Number texts in the tests use "," for thousands and "." for decimals.
inline void useUsLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// A bought position with a fresh quote.
inline void makeBought(TStockItem &s, double amount, double buyPrice, double quotePrice)
{
    s.Amount = amount;
    s.BuyPrice = money(buyPrice);
    s.BuyDate = 36000;
    s.QuotePrice = money(quotePrice);
    s.QuoteYesterday = money(quotePrice);
    s.QuoteDateTime = 36500.5;
    s.UpdateError = false;
}

} // namespace stockharbour::testing
