#pragma once

#include "stockharbour/quotes/quote_line.h"

#include <QByteArray>
#include <QStringList>

namespace stockharbour {

class TPortfolio;
class TStockItem;

// Writes one parsed line into a position's quote fields, in the stored
// order; a short or broken line leaves the update error set and keeps the
// fields it did store.
void applyQuoteLine(const QuoteLine &line, TStockItem &item);

// The symbols of a list for its request, in list order. Index items get
// their symbol from their index first.
QStringList requestSymbols(TPortfolio &list);

struct ApplyStats {
    int lines = 0; // lines with a symbol
    int updatedPositions = 0; // position updates made
};

// Applies every line of a response body to the positions whose symbol equals
// the line's symbol (case-sensitive); lines matching nothing are ignored,
// positions matching no line keep their quote.
ApplyStats applyQuoteResponse(const QByteArray &body, TPortfolio &list);

// The single-symbol check: applies the first line carrying the position's
// symbol. When one matched and the name is empty or the symbol itself, the
// name is taken from the line. False when no line matched.
bool applySingleQuote(const QByteArray &body, TStockItem &item);

} // namespace stockharbour
