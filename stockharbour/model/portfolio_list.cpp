/*
 * Keeps owned portfolios by name in a vector sorted by case-insensitive name comparison. add()
 * finds the slot by binary search and refuses a name that equals a present one when case is
 * ignored. rename() goes through take() and add(), so the entry moves to its new sorted slot.
 */
#include "stockharbour/model/portfolio_list.h"

namespace stockharbour {

namespace {
int compareNames(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}
} // namespace

int TPortfolioList::indexOf(const TPortfolio *portfolio) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].portfolio.get() == portfolio)
            return static_cast<int>(i);
    return -1;
}

int TPortfolioList::indexOfName(const QString &name) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (compareNames(m_entries[i].name, name) == 0)
            return static_cast<int>(i);
    return -1;
}

int TPortfolioList::insertPosition(const QString &name) const
{
    // This is a lower bound: it finds the first index whose name is not less than name. Among
    // "Alpha" and "Gamma", the name "beta" gives 1.
    int low = 0;
    int high = count();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (compareNames(m_entries[static_cast<size_t>(mid)].name, name) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int TPortfolioList::add(const QString &name, std::unique_ptr<TPortfolio> portfolio)
{
    const int position = insertPosition(name);
    // Because of the lower bound, an equal name, if there is one, sits exactly at position.
    if (position < count() && compareNames(m_entries[static_cast<size_t>(position)].name, name) == 0)
        return -1;
    m_entries.insert(m_entries.begin() + position, Entry {name, std::move(portfolio)});
    return position;
}

bool TPortfolioList::rename(int index, const QString &newName)
{
    // The check runs before take(), because once the entry is removed a refused add() would
    // destroy the portfolio. An existing index equal to index lets a name change only in case.
    const int existing = indexOfName(newName);
    if (existing >= 0 && existing != index)
        return false;
    auto portfolio = take(index);
    add(newName, std::move(portfolio));
    return true;
}

std::unique_ptr<TPortfolio> TPortfolioList::take(int index)
{
    auto it = m_entries.begin() + index;
    auto portfolio = std::move(it->portfolio);
    m_entries.erase(it);
    return portfolio;
}

int TPortfolioList::totalStockCount() const
{
    int total = 0;
    for (const Entry &e : m_entries)
        total += e.portfolio->count();
    return total;
}

} // namespace stockharbour
