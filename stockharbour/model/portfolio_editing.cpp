/*
 * Implements the rules of the portfolio properties dialog: the proposed name, the case-insensitive
 * duplicate check, rebuilding column widths and the ColumnChooser's two lists. A ColumnChooser is
 * built from the stored columns and then edited by its move methods, each of which sets the
 * changed flag whenever something moves. Its visible() list is then passed to rebuildColumns
 * together with the old columns, so kept entries keep their widths. With the fixed-symbol setting,
 * Symbol is pinned at visible index 0, and every move check goes through isPinned so that nothing
 * can pass above it or displace it.
 */
#include "stockharbour/model/portfolio_editing.h"

#include "stockharbour/model/portfolio_list.h"

#include <algorithm>

namespace stockharbour {

namespace PortfolioEditing {

QString proposedName(int portfolioCount)
{
    // The count is used as given, so callers pass the total including the new portfolio: 3
    // existing plus the new one gives "Portfolio #4".
    return QStringLiteral("Portfolio #") + QString::number(portfolioCount);
}

bool isDuplicateName(const TPortfolioList &list, const QString &name, const QString &presentName)
{
    // Keeping the unchanged present name is never a duplicate, even though indexOfName finds the
    // portfolio's own entry.
    return list.indexOfName(name) >= 0 && name != presentName;
}

QString duplicateNameMessage(const QString &name)
{
    return QStringLiteral("A Portfolio named \"") + name +
        QStringLiteral("\" already exists. Please choose different name.");
}

std::vector<PortfolioColumn> rebuildColumns(const std::vector<PortfolioColumn> &stored,
                                            const std::vector<TStockColumn> &visible)
{
    // sized is false only when every stored width is 0 or the list is empty, which means automatic
    // sizing; new columns then also get 0. With stored {Symbol 80, Name 0}, sized is true and a
    // newly shown column gets 60.
    const bool sized = std::any_of(stored.begin(), stored.end(), [](const PortfolioColumn &c) { return c.width != 0; });
    std::vector<PortfolioColumn> result;
    // The result follows the order of visible; stored entries that are no longer visible are
    // dropped.
    for (TStockColumn id : visible) {
        // The first stored entry with the same id supplies the width.
        const auto old =
            std::find_if(stored.begin(), stored.end(), [id](const PortfolioColumn &c) { return c.id == id; });
        if (old != stored.end())
            result.push_back(*old);
        else
            result.push_back({id, sized ? kAddedColumnWidth : 0});
    }
    return result;
}

} // namespace PortfolioEditing

ColumnChooser::ColumnChooser(const std::vector<PortfolioColumn> &columns, bool fixedSymbol) : m_fixed(false)
{
    // Duplicate ids in the stored list collapse to their first occurrence.
    for (const PortfolioColumn &column : columns)
        if (std::find(m_visible.begin(), m_visible.end(), column.id) == m_visible.end())
            m_visible.push_back(column.id);
    // Available gets every table column not already visible, in table order, except the comment
    // column, which is never offered even when hidden.
    for (TStockColumn id : columnTableOrder())
        if (id != cidComment && std::find(m_visible.begin(), m_visible.end(), id) == m_visible.end())
            m_available.push_back(id);
    // Counts as a change only when Symbol had to move to the top.
    setFixedSymbol(fixedSymbol);
}

void ColumnChooser::setFixedSymbol(bool on)
{
    m_fixed = on;
    if (!on)
        return;
    auto inVisible = std::find(m_visible.begin(), m_visible.end(), cidSymbol);
    // If Symbol is already first, nothing changes and m_changed is left as it was.
    if (inVisible == m_visible.begin())
        return;
    // Symbol is taken out of whichever list holds it and then put at the front; visible {Name,
    // Symbol} becomes {Symbol, Name}.
    if (inVisible != m_visible.end())
        m_visible.erase(inVisible);
    auto inAvailable = std::find(m_available.begin(), m_available.end(), cidSymbol);
    if (inAvailable != m_available.end())
        m_available.erase(inAvailable);
    m_visible.insert(m_visible.begin(), cidSymbol);
    m_changed = true;
}

bool ColumnChooser::isPinned(int index) const
{
    // Index 0 is pinned only while the option is on and Symbol really sits there; with the option
    // off, every entry moves freely.
    return m_fixed && index == 0 && !m_visible.empty() && m_visible.front() == cidSymbol;
}

int ColumnChooser::moveToVisible(int index, int before)
{
    if (index < 0 || index >= static_cast<int>(m_available.size()))
        return -1;
    const TStockColumn column = m_available[static_cast<size_t>(index)];
    m_available.erase(m_available.begin() + index);
    // A before of -1 or past the end appends: with 3 visible entries, before 7 gives at 3.
    int at = before < 0 || before > static_cast<int>(m_visible.size()) ? static_cast<int>(m_visible.size()) : before;
    // Inserting at 0 would push the pinned Symbol down, so the entry goes to index 1 instead.
    if (at == 0 && isPinned(0))
        at = 1;
    m_visible.insert(m_visible.begin() + at, column);
    m_changed = true;
    return at;
}

bool ColumnChooser::canMoveToAvailable(int index) const
{
    return index >= 0 && index < static_cast<int>(m_visible.size()) && !isPinned(index);
}

void ColumnChooser::insertAvailable(TStockColumn column)
{
    const auto &order = columnTableOrder();
    // The rank is the position in columnTableOrder. Inserting before the first entry with a higher
    // rank keeps m_available in table order, so a returned column reappears where it is listed in
    // the table.
    const auto rank = [&order](TStockColumn c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
    auto at =
        std::find_if(m_available.begin(), m_available.end(), [&](TStockColumn c) { return rank(c) > rank(column); });
    m_available.insert(at, column);
}

int ColumnChooser::moveToAvailable(int index)
{
    if (!canMoveToAvailable(index))
        return -1;
    const TStockColumn column = m_visible[static_cast<size_t>(index)];
    m_visible.erase(m_visible.begin() + index);
    // The change is recorded even for the comment column, which leaves without being offered back.
    m_changed = true;
    // The comment column is never offered; it simply leaves the grid.
    if (column == cidComment)
        return -1;
    insertAvailable(column);
    // The index is looked up after insertion, so the caller can select the entry at its sorted
    // place.
    return static_cast<int>(std::find(m_available.begin(), m_available.end(), column) - m_available.begin());
}

bool ColumnChooser::canMoveUp(int index) const
{
    if (index <= 0 || index >= static_cast<int>(m_visible.size()))
        return false;
    // Moving up swaps with index - 1, so both must be unpinned; this stops index 1 from jumping
    // above a pinned Symbol.
    return !isPinned(index) && !isPinned(index - 1);
}

bool ColumnChooser::canMoveDown(int index) const
{
    return index >= 0 && index + 1 < static_cast<int>(m_visible.size()) && !isPinned(index);
}

int ColumnChooser::moveUp(int index)
{
    // A refused move returns the index unchanged, so the caller's selection stays where it was.
    if (!canMoveUp(index))
        return index;
    std::swap(m_visible[static_cast<size_t>(index)], m_visible[static_cast<size_t>(index - 1)]);
    m_changed = true;
    return index - 1;
}

int ColumnChooser::moveDown(int index)
{
    if (!canMoveDown(index))
        return index;
    std::swap(m_visible[static_cast<size_t>(index)], m_visible[static_cast<size_t>(index + 1)]);
    m_changed = true;
    return index + 1;
}

} // namespace stockharbour
