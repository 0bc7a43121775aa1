/*
 * Owns the categories and their items through unique_ptr, and keeps m_currentList as alias and
 * pointer entries for the items of the current category, m_current. Because items live on the
 * heap, those pointers survive any shuffling of the vectors. Each change to a category or item
 * must either patch the matching entry or rebuild the whole list, and each change stamps the
 * item's CategoryName with its owning category.
 */
#include "clipsheaf/model/paste_list.h"

#include <algorithm>

namespace clipsheaf {

QStringList PasteList::categoryNames() const
{
    QStringList names;
    names.reserve(categoryCount());
    for (const auto &c : m_categories)
        names.append(c->name);
    return names;
}

int PasteList::indexOfCategory(const QString &name) const
{
    // The current category is checked first, so with duplicate names it wins over an earlier
    // category of the same name.
    if (m_current >= 0 && m_categories[size_t(m_current)]->name == name)
        return m_current;
    for (int i = 0; i < categoryCount(); ++i) {
        if (m_categories[size_t(i)]->name == name)
            return i;
    }
    return -1;
}

int PasteList::appendCategory(const QString &name, TCategoryRec rec)
{
    insertCategory(categoryCount(), name, rec);
    return categoryCount() - 1;
}

void PasteList::insertCategory(int index, const QString &name, TCategoryRec rec)
{
    auto c = std::make_unique<Category>();
    c->name = name;
    c->rec = rec;
    m_categories.insert(m_categories.begin() + index, std::move(c));
    // An insert at or before the current index shifts it along. With current 2 and an insert at 2,
    // current becomes 3 and still names the same category.
    if (m_current >= index)
        ++m_current;
}

void PasteList::removeCategory(int index)
{
    m_categories.erase(m_categories.begin() + index);
    // Removing the current category falls back to the first category, or to -1 when none is left.
    // In other cases the entries still point at the same items, and only the index moves.
    if (m_current == index) {
        m_current = m_categories.empty() ? -1 : 0;
        rebuildCurrentList();
    } else if (m_current > index) {
        --m_current;
    }
}

void PasteList::moveCategory(int from, int to)
{
    if (from == to)
        return;
    auto moving = std::move(m_categories[size_t(from)]);
    m_categories.erase(m_categories.begin() + from);
    m_categories.insert(m_categories.begin() + to, std::move(moving));
    // Only m_current moves, since the items themselves do not change. Moving 1 to 3 with current 2
    // gives current 1, and moving 3 to 1 with current 2 gives current 3.
    if (m_current == from)
        m_current = to;
    else if (from < m_current && m_current <= to)
        --m_current;
    else if (to <= m_current && m_current < from)
        ++m_current;
}

void PasteList::renameCategory(int index, const QString &name)
{
    Category &c = cat(index);
    c.name = name;
    for (auto &item : c.items)
        item->CategoryName = name;
}

void PasteList::setCategoryRec(int index, TCategoryRec rec)
{
    cat(index).rec = rec;
}

void PasteList::clear()
{
    m_categories.clear();
    m_current = -1;
    m_currentList.clear();
    m_keptFiles.clear();
}

void PasteList::appendItem(int category, TItemRec item)
{
    Category &c = cat(category);
    // The category's name overrides whatever name the caller put in the item.
    item.CategoryName = c.name;
    c.items.push_back(std::make_unique<TItemRec>(std::move(item)));
    if (category == m_current)
        m_currentList.push_back({c.items.back()->Alias, c.items.back().get()});
}

void PasteList::insertItem(int category, int row, TItemRec item)
{
    Category &c = cat(category);
    item.CategoryName = c.name;
    c.items.insert(c.items.begin() + row, std::make_unique<TItemRec>(std::move(item)));
    // One entry more, not a rebuild: captures into long lists stay quick.
    if (category == m_current) {
        TItemRec *added = c.items[size_t(row)].get();
        m_currentList.insert(m_currentList.begin() + row, {added->Alias, added});
    }
}

void PasteList::removeItem(int category, int row)
{
    Category &c = cat(category);
    c.items.erase(c.items.begin() + row);
    syncIfCurrent(category);
}

void PasteList::clearItems(int category)
{
    cat(category).items.clear();
    syncIfCurrent(category);
}

void PasteList::replaceItem(int category, int row, TItemRec item)
{
    Category &c = cat(category);
    item.CategoryName = c.name;
    *c.items[size_t(row)] = std::move(item);
    if (category == m_current)
        m_currentList[size_t(row)].alias = c.items[size_t(row)]->Alias;
}

void PasteList::moveItem(int fromCategory, int fromRow, int toCategory, int toRow)
{
    Category &from = cat(fromCategory);
    auto moving = std::move(from.items[size_t(fromRow)]);
    from.items.erase(from.items.begin() + fromRow);
    Category &to = cat(toCategory);
    // Within one category, erasing first shifts later rows up. With 5 items, fromRow 1 and toRow
    // 4, the item lands at row 3, just before the item that was at row 4.
    if (fromCategory == toCategory && toRow > fromRow)
        --toRow;
    toRow = std::clamp(toRow, 0, to.itemCount());
    moving->CategoryName = to.name;
    to.items.insert(to.items.begin() + toRow, std::move(moving));
    if (fromCategory == m_current || toCategory == m_current)
        rebuildCurrentList();
}

int PasteList::mergeItems(int from, int to, bool atBeginning)
{
    if (from == to)
        return 0;
    const Category &source = cat(from);
    Category &target = cat(to);
    // Items are copied and the source is left unchanged. Copying stops as soon as isLockedAndFull
    // holds for the target, and the number copied is returned.
    int copied = 0;
    for (const auto &item : source.items) {
        if (target.isLockedAndFull())
            break;
        auto copy = std::make_unique<TItemRec>(*item);
        copy->CategoryName = target.name;
        // Inserting at begin plus copied keeps the source order at the top: source [a,b] into
        // target [x] gives [a,b,x].
        const auto at = atBeginning ? target.items.begin() + copied : target.items.end();
        target.items.insert(at, std::move(copy));
        ++copied;
    }
    syncIfCurrent(to);
    return copied;
}

void PasteList::sortItems(int category)
{
    auto &items = cat(category).items;
    // The stable sort keeps aliases that are equal when case is ignored in their previous order.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto &a, const auto &b) { return a->Alias.compare(b->Alias, Qt::CaseInsensitive) < 0; });
    syncIfCurrent(category);
}

bool PasteList::addItemTo(int category, const TItemRec &item)
{
    Category &c = cat(category);
    if (c.isLockedAndFull())
        return false;
    auto copy = std::make_unique<TItemRec>(item);
    copy->CategoryName = c.name;
    // New items go to the top. checkLimit may then drop the bottom item.
    c.items.insert(c.items.begin(), std::move(copy));
    if (category == m_current)
        m_currentList.insert(m_currentList.begin(), {c.items.front()->Alias, c.items.front().get()});
    checkLimit(category);
    return true;
}

AddResult PasteList::addItem(const TItemRec &item, bool toEveryCategory)
{
    AddResult result;
    if (toEveryCategory) {
        for (int i = 0; i < categoryCount(); ++i) {
            const int before = cat(i).itemCount();
            if (!addItemTo(i, item))
                continue;
            ++result.categoriesReceiving;
            if (i == m_current) {
                result.addedToCurrent = true;
                // An unchanged count means the added item was offset by checkLimit dropping the
                // bottom item.
                result.trimmedCurrent = cat(i).itemCount() == before;
            }
        }
    } else if (m_current >= 0) {
        const int before = cat(m_current).itemCount();
        if (addItemTo(m_current, item)) {
            result.categoriesReceiving = 1;
            result.addedToCurrent = true;
            result.trimmedCurrent = cat(m_current).itemCount() == before;
        }
    }
    return result;
}

bool PasteList::checkLimit(int category)
{
    Category &c = cat(category);
    // A Limit of zero or less means no limit. With Limit 3, a fourth item drops the last one and
    // the count stays 3.
    if (c.rec.Limit <= 0 || c.itemCount() <= c.rec.Limit)
        return false;
    c.items.pop_back();
    if (category == m_current)
        m_currentList.pop_back();
    return true;
}

std::optional<NodeRef> PasteList::findText(NodeRef from, bool includeFrom, const QString &needle, bool matchCase,
                                           bool down) const
{
    if (from.category < 0 || from.category >= categoryCount())
        return std::nullopt;
    // The search ignores case by uppercasing both the needle and each text.
    const QString wanted = matchCase ? needle : needle.toUpper();
    // Row -1 stands for a category's own node. Going down, the walk leaves the last row for the
    // next category's node. Going up, row 0 leads to that node, and a node leads to the previous
    // category's last row, or to its node when it is empty.
    auto step = [&](NodeRef n) -> std::optional<NodeRef> {
        if (down) {
            if (n.row + 1 < category(n.category).itemCount())
                return NodeRef {n.category, n.row + 1};
            if (n.category + 1 < categoryCount())
                return NodeRef {n.category + 1, -1};
            return std::nullopt;
        }
        if (n.row >= 0)
            return NodeRef {n.category, n.row - 1};
        if (n.category > 0)
            return NodeRef {n.category - 1, category(n.category - 1).itemCount() - 1};
        return std::nullopt;
    };
    std::optional<NodeRef> at = includeFrom ? std::optional<NodeRef>(from) : step(from);
    for (; at; at = step(*at)) {
        // Category nodes and image items never match.
        if (at->row < 0)
            continue;
        const TItemRec &candidate = item(at->category, at->row);
        if (candidate.isImage())
            continue;
        const bool found = matchCase ? candidate.Text.contains(wanted) : candidate.Text.toUpper().contains(wanted);
        if (found)
            return at;
    }
    return std::nullopt;
}

void PasteList::setCurrentCategory(int index)
{
    // An index out of range leaves no current category and an empty entry list.
    if (index < -1 || index >= categoryCount())
        index = -1;
    m_current = index;
    rebuildCurrentList();
}

void PasteList::rebuildCurrentList()
{
    m_currentList.clear();
    if (m_current < 0)
        return;
    const auto &items = m_categories[size_t(m_current)]->items;
    m_currentList.reserve(items.size());
    for (const auto &item : items)
        m_currentList.push_back({item->Alias, item.get()});
}

int PasteList::copyItemCount(int copyItemSetting) const
{
    // With 12 entries, a setting of 5 gives 5 and a setting of -1 gives 0.
    return std::clamp(int(m_currentList.size()), 0, std::max(copyItemSetting, 0));
}

const TItemRec *PasteList::currentItemByAlias(const QString &alias) const
{
    // With duplicate aliases, the first entry in list order wins.
    for (const CurrentEntry &e : m_currentList) {
        if (e.alias == alias)
            return e.item;
    }
    return nullptr;
}

int PasteList::totalItemCount() const
{
    int total = 0;
    for (const auto &c : m_categories)
        total += c->itemCount();
    return total;
}

} // namespace clipsheaf
