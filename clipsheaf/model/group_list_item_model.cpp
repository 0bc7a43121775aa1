/*
 * Exposes a PasteList as a two-level Qt tree, with category rows at the top and item rows beneath
 * them; the internal id of each index tells the two apart. Each editing method wraps the matching
 * PasteList call in the begin/end pair or dataChanged signal Qt requires, so attached views stay
 * in step. The list must therefore be changed through these methods, except inside reset().
 * addItemTo and mergeItems work out rows and counts before touching the list, so they can announce
 * them first.
 */
#include "clipsheaf/model/group_list_item_model.h"

namespace clipsheaf {

namespace {
// Category rows carry 0 as internal id, item rows their category + 1.
constexpr quintptr kCategoryRow = 0;
} // namespace

GroupListItemModel::GroupListItemModel(PasteList &list, QObject *parent) : QAbstractItemModel(parent), m_list(list) { }

QModelIndex GroupListItemModel::categoryIndex(int category) const
{
    return index(category, 0);
}

QModelIndex GroupListItemModel::itemIndex(int category, int row) const
{
    return index(row, 0, categoryIndex(category));
}

// An item index with internal id 3 maps back to category 2 and row index.row(); a category index
// yields row -1.
NodeRef GroupListItemModel::nodeAt(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    if (index.internalId() == kCategoryRow)
        return {index.row(), -1};
    return {int(index.internalId() - 1), index.row()};
}

QModelIndex GroupListItemModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 exists, so a negative row or any other column gives an invalid index.
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < m_list.categoryCount() ? createIndex(row, 0, kCategoryRow) : QModelIndex();
    // Item rows have no children, and a parent row past the category count yields no index.
    if (parent.internalId() != kCategoryRow || parent.row() >= m_list.categoryCount())
        return {};
    if (row >= m_list.category(parent.row()).itemCount())
        return {};
    return createIndex(row, 0, quintptr(parent.row()) + 1);
}

QModelIndex GroupListItemModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == kCategoryRow)
        return {};
    return createIndex(int(child.internalId() - 1), 0, kCategoryRow);
}

int GroupListItemModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_list.categoryCount();
    if (parent.column() != 0 || parent.internalId() != kCategoryRow)
        return 0;
    return m_list.category(parent.row()).itemCount();
}

int GroupListItemModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant GroupListItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const NodeRef node = nodeAt(index);
    if (node.row < 0) {
        const Category &c = m_list.category(node.category);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return c.name;
        case KindRole:
            return -1;
        case LockedAndFullRole:
            return c.isLockedAndFull();
        default:
            return {};
        }
    }
    const TItemRec &item = m_list.item(node.category, node.row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item.Alias;
    case KindRole:
        return int(item.Kind);
    default:
        return {};
    }
}

void GroupListItemModel::reset(const std::function<void(PasteList &)> &change)
{
    beginResetModel();
    change(m_list);
    endResetModel();
}

int GroupListItemModel::appendCategory(const QString &name, TCategoryRec rec)
{
    const int row = m_list.categoryCount();
    beginInsertRows({}, row, row);
    m_list.appendCategory(name, rec);
    endInsertRows();
    return row;
}

void GroupListItemModel::removeCategory(int category)
{
    beginRemoveRows({}, category, category);
    m_list.removeCategory(category);
    endRemoveRows();
}

void GroupListItemModel::moveCategory(int from, int to)
{
    // Equal rows need no move. For a move down, Qt counts the destination before the source row
    // leaves: moving row 1 to 3 is announced as destination 4.
    if (from == to)
        return;
    // Qt counts the destination before the move.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_list.moveCategory(from, to);
    endMoveRows();
}

void GroupListItemModel::renameCategory(int category, const QString &name)
{
    m_list.renameCategory(category, name);
    const QModelIndex at = categoryIndex(category);
    emit dataChanged(at, at);
}

void GroupListItemModel::setCategoryRec(int category, TCategoryRec rec)
{
    m_list.setCategoryRec(category, rec);
    const QModelIndex at = categoryIndex(category);
    emit dataChanged(at, at, {LockedAndFullRole});
}

bool GroupListItemModel::addItemTo(int category, const TItemRec &item)
{
    // A locked category that is full refuses the item and reports false, so addItem can pass over
    // it.
    if (m_list.category(category).isLockedAndFull())
        return false;
    const QModelIndex parent = categoryIndex(category);
    beginInsertRows(parent, 0, 0);
    m_list.insertItem(category, 0, item);
    endInsertRows();
    const Category &c = m_list.category(category);
    // The new item went in at the top. If the category has a positive Limit and is now over it,
    // the bottom row is announced as removed before checkLimit trims the list, e.g. Limit 25 with
    // 25 items goes to 26 and back to 25.
    if (c.rec.Limit > 0 && c.itemCount() > c.rec.Limit) {
        const int last = c.itemCount() - 1;
        beginRemoveRows(parent, last, last);
        m_list.checkLimit(category);
        endRemoveRows();
    }
    return true;
}

// Only the current category receives the item, unless toEveryCategory is set; categories that
// refuse it are not counted.
AddResult GroupListItemModel::addItem(const TItemRec &item, bool toEveryCategory)
{
    AddResult result;
    const int current = m_list.currentCategory();
    for (int c = 0; c < m_list.categoryCount(); ++c) {
        if (!toEveryCategory && c != current)
            continue;
        const int before = m_list.category(c).itemCount();
        if (!addItemTo(c, item))
            continue;
        ++result.categoriesReceiving;
        if (c == current) {
            result.addedToCurrent = true;
            // If the current category's count is unchanged after the add, its bottom item was
            // pushed out to make room.
            result.trimmedCurrent = m_list.category(c).itemCount() == before;
        }
    }
    return result;
}

void GroupListItemModel::insertItem(int category, int row, TItemRec item)
{
    beginInsertRows(categoryIndex(category), row, row);
    m_list.insertItem(category, row, std::move(item));
    endInsertRows();
}

void GroupListItemModel::removeItem(int category, int row)
{
    beginRemoveRows(categoryIndex(category), row, row);
    m_list.removeItem(category, row);
    endRemoveRows();
}

void GroupListItemModel::replaceItem(int category, int row, TItemRec item)
{
    m_list.replaceItem(category, row, std::move(item));
    const QModelIndex at = itemIndex(category, row);
    emit dataChanged(at, at);
}

void GroupListItemModel::moveItem(int fromCategory, int fromRow, int toCategory, int toRow)
{
    // The target row is clamped to 0..item count, so an out-of-range row prepends or appends.
    toRow = std::clamp(toRow, 0, m_list.category(toCategory).itemCount());
    // Within one category, a destination at the row or one past it leaves the order as it is, and
    // Qt would refuse such a move.
    if (fromCategory == toCategory && (toRow == fromRow || toRow == fromRow + 1))
        return;
    beginMoveRows(categoryIndex(fromCategory), fromRow, fromRow, categoryIndex(toCategory), toRow);
    m_list.moveItem(fromCategory, fromRow, toCategory, toRow);
    endMoveRows();
}

void GroupListItemModel::clearItems(int category)
{
    const int count = m_list.category(category).itemCount();
    // An empty category emits nothing, since a remove range of 0..-1 is not valid.
    if (count == 0)
        return;
    beginRemoveRows(categoryIndex(category), 0, count - 1);
    m_list.clearItems(category);
    endRemoveRows();
}

// Rows stay the same in number but change order. Each persistent index into this category is first
// paired with its item's address; after sorting, the row now holding that address becomes its new
// position, so selections follow their items. Other persistent indexes are left as they are. This
// needs m_list.item to give the same address for an item before and after sortItems.
void GroupListItemModel::sortItems(int category)
{
    const QModelIndex parent = categoryIndex(category);
    emit layoutAboutToBeChanged({parent});
    const QModelIndexList before = persistentIndexList();
    std::vector<const TItemRec *> items;
    for (const QModelIndex &i : before) {
        const NodeRef n = nodeAt(i);
        items.push_back(n.category == category && n.row >= 0 ? &m_list.item(n.category, n.row) : nullptr);
    }
    m_list.sortItems(category);
    QModelIndexList after = before;
    for (qsizetype k = 0; k < before.size(); ++k) {
        if (!items[size_t(k)])
            continue;
        for (int r = 0; r < m_list.category(category).itemCount(); ++r) {
            if (&m_list.item(category, r) == items[size_t(k)]) {
                after[k] = itemIndex(category, r);
                break;
            }
        }
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({parent});
}

int GroupListItemModel::mergeItems(int from, int to, bool atBeginning)
{
    // The copies are counted first so the views can be told where they go.
    const Category &source = m_list.category(from);
    const Category &target = m_list.category(to);
    int room = source.itemCount();
    // A locked target with a positive Limit takes only its free room: Limit 10, 7 items and a
    // 5-item source copy 3. An unlocked target takes the whole source.
    if (target.rec.isLocked() && target.rec.Limit > 0)
        room = std::clamp(target.rec.Limit - target.itemCount(), 0, room);
    // Merging into itself or into a full locked category returns 0 and emits no signals.
    if (from == to || room == 0)
        return 0;
    const int first = atBeginning ? 0 : target.itemCount();
    beginInsertRows(categoryIndex(to), first, first + room - 1);
    const int copied = m_list.mergeItems(from, to, atBeginning);
    endInsertRows();
    // The count announced to views must match what the list actually copied.
    Q_ASSERT(copied == room);
    return copied;
}

} // namespace clipsheaf
