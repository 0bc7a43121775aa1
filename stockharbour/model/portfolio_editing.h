#pragma once

#include "stockharbour/model/portfolio.h"

#include <QString>
#include <vector>

namespace stockharbour {

class TPortfolioList;

// The rules of the portfolio properties dialog: the proposed name, the
// duplicate-name rule, and the visible / available column lists.
namespace PortfolioEditing {

// "Portfolio #4" for the fourth portfolio (the new one counted).
QString proposedName(int portfolioCount);

// True when the name must be refused: some portfolio has it (letter case
// ignored) and it differs from `presentName` (empty for a new portfolio).
bool isDuplicateName(const TPortfolioList &list, const QString &name, const QString &presentName);
QString duplicateNameMessage(const QString &name);
inline const QString kDuplicateNameCaption = QStringLiteral("Duplicate Name");

// The widths after the visible list changed: kept columns keep their width;
// new ones get 60 unless every stored width was 0 (automatic sizing).
std::vector<PortfolioColumn> rebuildColumns(const std::vector<PortfolioColumn> &stored,
                                            const std::vector<TStockColumn> &visible);
constexpr int kAddedColumnWidth = 60;

} // namespace PortfolioEditing

// The two column lists of the dialog. Available columns stay in caption-
// table order and never include the comment column; with the fixed symbol
// column the "Symbol" entry heads the visible list and cannot move.
class ColumnChooser {
public:
    ColumnChooser(const std::vector<PortfolioColumn> &columns, bool fixedSymbol);
    const std::vector<TStockColumn> &visible() const { return m_visible; }
    const std::vector<TStockColumn> &available() const { return m_available; }
    bool fixedSymbol() const { return m_fixed; }
    bool changed() const { return m_changed; }

    // Forces "Symbol" to the top when turned on.
    void setFixedSymbol(bool on);
    // Inserts available entry `index` before visible entry `before` (-1 or
    // past the end: appended; second place when the fixed column is first).
    // Returns the visible index it got, -1 when nothing moved.
    int moveToVisible(int index, int before);
    // Returns the available index it got, -1 when it cannot move.
    int moveToAvailable(int index);
    bool canMoveToAvailable(int index) const;
    bool canMoveUp(int index) const;
    bool canMoveDown(int index) const;
    // Returns the new index of the entry.
    int moveUp(int index);
    int moveDown(int index);

private:
    bool isPinned(int index) const;
    void insertAvailable(TStockColumn column);

    std::vector<TStockColumn> m_visible;
    std::vector<TStockColumn> m_available;
    bool m_fixed;
    bool m_changed = false;
};

} // namespace stockharbour
