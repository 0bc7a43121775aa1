#pragma once

#include "stockharbour/model/stock_column.h"
#include "stockharbour/model/stock_group.h"
#include "stockharbour/model/stock_item.h"

#include <QString>

#include <vector>

namespace stockharbour {

enum TUpdateMode { updManual, updMinutes, updHours, updDays };

QString updateModeIdentName(TUpdateMode mode);
std::optional<TUpdateMode> updateModeByIdentName(const QString &name);

// One visible grid column and its pixel width (0 = not yet sized).
struct PortfolioColumn {
    TStockColumn id = cidNone;
    int width = 0;
    friend bool operator==(const PortfolioColumn &, const PortfolioColumn &) = default;
};

constexpr int kMaxPortfolioColumns = 50;

// An ordered collection of positions with its display columns, sort order,
// update schedule and cash reserve. The market-index list is a TPortfolio
// whose items are TIndexItem.
class TPortfolio : public TSortedCollection {
public:
    enum class Kind { Stocks, Indexes };
    explicit TPortfolio(Kind kind = Kind::Stocks);

    Kind kind() const { return m_kind; }

    QString Comment;
    int ScheduleID = 0; // memory only
    TStockColumn SortColumn = cidName;
    bool SortAscending = true;
    bool SortGroups = false;
    bool FixedSymbol = true;
    TDateTime LastUpdate = 0;
    TUpdateMode UpdMode = updMinutes;
    int UpdValue = 15;
    int UpdHour = -1;
    Currency CashReserve;
    // Set when a quote download for this portfolio completed; memory only.
    bool UpdatedSinceStart = false;

    const std::vector<PortfolioColumn> &columns() const { return m_columns; }
    // Keeps at most kMaxPortfolioColumns entries and drops cidNone (the end
    // marker of the stored list) and unknown identifiers.
    void setColumns(std::vector<PortfolioColumn> columns);
    static std::vector<PortfolioColumn> defaultColumns();

    TStockItem *stock(int index) const { return itemAs<TStockItem>(*this, index); }
    TStockItem *addStock() { return static_cast<TStockItem *>(add()); }
    TStockItem *findStock(int id) const { return static_cast<TStockItem *>(findById(id)); }

    // Group ranks for SortGroups and cidGroup come from this list (may be null).
    void setGroups(const TStockGroupList *groups) { m_groups = groups; }
    const TStockGroupList *groups() const { return m_groups; }

    int compare(const TSortedCollectionItem &a, const TSortedCollectionItem &b) const override;

    // Copies settings, schedule, columns and positions; not CashReserve nor
    // the updated-since-start flag.
    void assign(const TSortedCollection &other) override;

private:
    int groupRank(int id) const;

    Kind m_kind;
    std::vector<PortfolioColumn> m_columns;
    const TStockGroupList *m_groups = nullptr;
};

// The market-index list: the four index items in TIndexIds order.
std::unique_ptr<TPortfolio> makeIndexList();
TIndexItem *indexItem(const TPortfolio &indexes, int index);

} // namespace stockharbour
