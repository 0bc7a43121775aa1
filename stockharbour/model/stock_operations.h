#pragma once

#include "stockharbour/model/currency.h"
#include "stockharbour/model/date_time.h"
#include "stockharbour/model/stock_item.h"

#include <QString>

namespace stockharbour {

class TPortfolio;
class TStockItem;

// The bookkeeping operations on one position: buy, sell (dividing the lot),
// add shares, dividends, split, and the checks and texts the operation
// dialogs share. Each changes the model in place; a figure that overflows
// throws EArithmeticError and leaves the position as far as it got.
namespace StockOperations {

// Day number of 14 March 1905: dates above 0 but before it are refused.
constexpr TDateTime kEarliestDate = 1900;

enum class DateCheck { Ok, Invalid, Future };

// `now` is the current moment (date and time). Zero (no date) passes.
DateCheck checkDate(TDateTime date, TDateTime now);
// The message for a failed check, empty for Ok.
QString dateCheckMessage(DateCheck result);
inline const QString kInvalidDateCaption = QStringLiteral("Invalid Date");

// "&Adjust cash reserve (current value is 1,234.00)"
QString cashReserveText(Currency reserve);

// Money read from an edit: rounded to four decimals, ties to even.
Currency moneyFromValue(double value);

struct Trade {
    double shares = 0;
    TDateTime date = 0;
    Currency price;
    Currency fee;
    bool adjustCash = true;
};

// Stores the purchase; with adjustCash the reserve of the position's
// portfolio goes down by price × shares + fee. Moving to another portfolio
// is the caller's (it changes the position's ID).
void buy(TStockItem &item, const Trade &trade);

// Sells `trade.shares` of the position. When fewer than owned are sold the
// lot is divided: a copy appended to the same portfolio takes the sold
// share of amount, fees and dividend and is the one sold. Returns the sold
// position. With adjustCash the reserve goes up by amount × price − fee.
TStockItem &sell(TStockItem &item, const Trade &trade);

// Divides the lot without selling: the returned copy holds `shares` and its
// share of fees and dividend; the original keeps the rest. Returns `item`
// itself when `shares` equals the owned amount.
TStockItem &divideLot(TStockItem &item, double shares);

// Averages the buy price over the new shares; the buy date stays.
void addShares(TStockItem &item, double shares, Currency price, Currency fee, bool adjustCash);

void addDividend(TStockItem &item, Currency received);

// A new-for-old split with its date (0 when unknown).
void split(TStockItem &item, int newStocks, int oldStocks, TDateTime date);

// Every stored field of the properties dialog as entered.
struct PropertiesEntry {
    QString name;
    QString symbol;
    QString comment;
    bool warnBelowOn = false;
    Currency warnBelow;
    bool warnAboveOn = false;
    Currency warnAbove;
    double amount = 0;
    Currency buyPrice;
    TDateTime buyDate = 0; // 0: the field is empty
    Currency buyFees;
    Currency dividend;
    Currency sellPrice;
    TDateTime sellDate = 0;
    Currency sellFees;
    int group = -1;
    bool adjustCash = true;
};

// Stores the entry: empty dates of a bought (or sold) position become `now`;
// with adjustCash a watched-to-bought change pays price × shares + fee out
// of the reserve and a bought-to-sold change pays amount × price − fee in.
void applyProperties(TStockItem &item, const PropertiesEntry &entry, TStockStatus statusAtOpen, TDateTime now);
// The status the entry gives once stored at `now`.
TStockStatus entryStatus(const PropertiesEntry &entry, TDateTime now);

// The portfolio that owns the position (null for a loose one).
TPortfolio *portfolioOf(const TStockItem &item);

// Moves the position to `target` (a new ID there); nothing when it is
// already in it.
void moveTo(TStockItem &item, TPortfolio &target);
// Appends a copy of the position to `target`; returns it.
TStockItem &copyTo(const TStockItem &item, TPortfolio &target);

} // namespace StockOperations
} // namespace stockharbour
