/*
 * Implements TPortfolio, a sorted collection of stock or index items with its own update settings
 * and visible columns. compare orders items by group rank first when SortGroups is set, then by
 * SortColumn. The key is text, group rank, status, a Currency or a double, and the sign flips for
 * descending order. Derived figures that throw EArithmeticError compare equal. The file also maps
 * update modes to and from their identifier names and builds the index list with one item per
 * index id.
 */
#include "stockharbour/model/portfolio.h"

#include <cmath>

namespace stockharbour {

namespace {

// Indexed by TUpdateMode value, so the order here must match the enum.
const char *const kUpdateModeNames[] = {"updManual", "updMinutes", "updHours", "updDays"};

template <typename T> int signOf(T value)
{
    // Gives -1, 0 or 1, so a difference of 37 becomes 1.
    return (value > T(0)) - (value < T(0));
}

// Currency key of a column, or nothing when the column is not a money one.
std::optional<Currency> currencyKey(const TStockItem &s, int column)
{
    switch (column) {
    case cidWarnBelow:
        return s.WarnBelow;
    case cidWarnAbove:
        return s.WarnAbove;
    case cidBuyPrice:
        return s.BuyPrice;
    case cidBuyFees:
        return s.BuyFees;
    case cidDividend:
        return s.Dividend;
    case cidSellPrice:
        return s.SellPrice;
    case cidSellFees:
        return s.SellFees;
    case cidQuoteAsk:
        return s.QuoteAsk;
    case cidQuoteBid:
        return s.QuoteBid;
    case cidQuoteHigh:
        return s.QuoteHigh;
    case cidQuoteLow:
        return s.QuoteLow;
    case cidQuote52WHigh:
        return s.Quote52WHigh;
    case cidQuote52WLow:
        return s.Quote52WLow;
    case cidQuotePrice:
        return s.QuotePrice;
    case cidQuoteOpen:
        return s.QuoteOpen;
    case cidQuoteYestr:
        return s.QuoteYesterday;
    case cidValue:
        return s.QuoteValue();
    case cidQuoteChange:
        return s.QuoteChange();
    case cidBuyValue:
        return s.BuyValue();
    case cidSellValue:
        return s.SellValue();
    case cidDiffperShare:
        return s.DiffperShare();
    case cidGrossGainLoss:
        return s.GrossGainLoss();
    case cidNetGainLoss:
        return s.NetGainLoss();
    case cidChangeAfter:
        return s.ChangeAfter();
    case cidAdjBuyPrice:
        return s.AdjBuyPrice();
    case cidAdjSellPrice:
        return s.AdjSellPrice();
    default:
        return std::nullopt;
    }
}

std::optional<double> floatKey(const TStockItem &s, int column)
{
    switch (column) {
    case cidAmount:
        return s.Amount;
    case cidBuyDate:
        return s.BuyDate;
    case cidSellDate:
        return s.SellDate;
    case cidQuoteDate:
    case cidQuoteTime:
        return s.QuoteDateTime;
    case cidQuoteVolume:
        return s.QuoteVolume;
    case cidQuoteChPerc:
        return s.QuoteChPerc();
    case cidGainLoss:
        return s.GainLoss();
    case cidChAfterPerc:
        return s.ChAfterPerc();
    default:
        return std::nullopt;
    }
}

} // namespace

QString updateModeIdentName(TUpdateMode mode)
{
    return QString::fromLatin1(kUpdateModeNames[mode]);
}

std::optional<TUpdateMode> updateModeByIdentName(const QString &name)
{
    // Matching ignores letter case, so "UPDHOURS" finds the third mode; an unknown name gives
    // nullopt.
    for (int i = 0; i < 4; ++i)
        if (name.compare(QLatin1String(kUpdateModeNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<TUpdateMode>(i);
    return std::nullopt;
}

// The kind picks both the item factory and the item type, so add() creates TIndexItem objects in
// an index list.
TPortfolio::TPortfolio(Kind kind) :
    TSortedCollection(
        kind == Kind::Indexes
            ? Factory([] { return std::unique_ptr<TSortedCollectionItem>(std::make_unique<TIndexItem>()); })
            : Factory([] { return std::unique_ptr<TSortedCollectionItem>(std::make_unique<TStockItem>()); }),
        kind == Kind::Indexes ? typeid(TIndexItem) : typeid(TStockItem)),
    m_kind(kind), m_columns(defaultColumns())
{
}

std::vector<PortfolioColumn> TPortfolio::defaultColumns()
{
    std::vector<PortfolioColumn> columns;
    for (TStockColumn id : {cidSymbol, cidName, cidQuoteDate, cidQuoteTime, cidQuotePrice, cidQuoteChange,
                            cidQuoteChPerc, cidQuoteAsk, cidQuoteBid, cidQuoteVolume})
        columns.push_back({id, 0});
    return columns;
}

void TPortfolio::setColumns(std::vector<PortfolioColumn> columns)
{
    m_columns.clear();
    for (const PortfolioColumn &c : columns) {
        // Skips cidNone and invalid ids without counting them, and drops anything past
        // kMaxPortfolioColumns.
        if (c.id == cidNone || !isValidColumn(c.id))
            continue;
        if (static_cast<int>(m_columns.size()) >= kMaxPortfolioColumns)
            break;
        m_columns.push_back(c);
    }
}

int TPortfolio::groupRank(int id) const
{
    // Without a group list every rank is -1, so grouping has no effect.
    return m_groups ? m_groups->groupRank(id) : -1;
}

int TPortfolio::compare(const TSortedCollectionItem &itemA, const TSortedCollectionItem &itemB) const
{
    const auto &a = static_cast<const TStockItem &>(itemA);
    const auto &b = static_cast<const TStockItem &>(itemB);
    if (SortGroups) {
        const int rankA = groupRank(a.Group);
        const int rankB = groupRank(b.Group);
        // Returned before the descending flip, so groups stay in rank order in both sort
        // directions.
        if (rankA != rankB)
            return rankA - rankB;
    }
    int result = 0;
    try {
        switch (SortColumn) {
        case cidName:
            // Operands run b against a, so the result is positive when a's key is smaller. "ABC"
            // against "XYZ" gives 1, and every branch keeps this direction.
            result = signOf(b.StockName.toUpper().compare(a.StockName.toUpper()));
            break;
        case cidSymbol:
            result = signOf(b.Symbol.toUpper().compare(a.Symbol.toUpper()));
            break;
        case cidComment:
            result = signOf(b.Comment.toUpper().compare(a.Comment.toUpper()));
            break;
        case cidGroup:
            result = signOf(groupRank(b.Group) - groupRank(a.Group));
            break;
        case cidStatus:
            result = signOf(static_cast<int>(b.Status()) - static_cast<int>(a.Status()));
            break;
        default:
            if (auto ka = currencyKey(a, SortColumn)) {
                // b has the same key kind because both use the same column.
                result = signOf(currencyKey(b, SortColumn)->raw - ka->raw);
            } else if (auto fa = floatKey(a, SortColumn)) {
                // Scales by 10000 and rounds, so differences under half of 1/10000 count as equal.
                // A diff of 0.00004 becomes 0.4 and then 0. A non-finite difference also compares
                // equal.
                const double diff = (*floatKey(b, SortColumn) - *fa) * 10000.0;
                result = std::isfinite(diff) ? signOf(std::nearbyint(diff)) : 0;
            }
            break;
        }
    } catch (const EArithmeticError &) {
        result = 0;
    }
    return SortAscending ? result : -result;
}

void TPortfolio::assign(const TSortedCollection &other)
{
    if (&other == this)
        return;
    // Settings are copied only from another TPortfolio, while items are copied in every case.
    // m_kind and m_groups keep their current values.
    if (const auto *src = dynamic_cast<const TPortfolio *>(&other)) {
        Comment = src->Comment;
        UpdMode = src->UpdMode;
        UpdValue = src->UpdValue;
        UpdHour = src->UpdHour;
        SortColumn = src->SortColumn;
        SortAscending = src->SortAscending;
        SortGroups = src->SortGroups;
        FixedSymbol = src->FixedSymbol;
        LastUpdate = src->LastUpdate;
        m_columns = src->m_columns;
    }
    TSortedCollection::assign(other);
}

std::unique_ptr<TPortfolio> makeIndexList()
{
    auto list = std::make_unique<TPortfolio>(TPortfolio::Kind::Indexes);
    for (int i = 0; i < kIndexCount; ++i) {
        // The cast holds because an index list's factory creates TIndexItem objects.
        auto *item = static_cast<TIndexItem *>(list->add());
        item->IndexId = static_cast<TIndexIds>(i);
        // Runs after IndexId is set, since the symbol is refreshed for the new id.
        item->refreshSymbol();
    }
    return list;
}

TIndexItem *indexItem(const TPortfolio &indexes, int index)
{
    return itemAs<TIndexItem>(indexes, index);
}

} // namespace stockharbour
