/*
 * Serves a tree of TreeNode objects to Qt views: top-level nodes are owned by m_top, each child by
 * its parent's children vector, and m_byKey maps every key to its node for lookups and duplicate
 * checks. add, remove and load keep the map and the ownership tree in step, and every model index
 * carries a raw TreeNode pointer. Children of a parent marked sorted are kept in case-insensitive
 * title order, sorted again after an insert or a rename. entries() flattens the tree in pre-order
 * into TreeBlobEntry records, and load() rebuilds from such a list, stopping at the first entry it
 * cannot place.
 */
#include "leafwise/tree/note_tree_model.h"

#include <QMimeData>

#include <algorithm>

namespace leafwise {

namespace {
// Case-insensitive, so "apples" precedes "Bread"; titles equal but for case keep their order
// through stable_sort.
bool titleLess(const std::unique_ptr<TreeNode> &a, const std::unique_ptr<TreeNode> &b)
{
    return QString::compare(a->text, b->text, Qt::CaseInsensitive) < 0;
}
} // namespace

// Linear scan of the parent's children; -1 when this node is not among them.
int TreeNode::row() const
{
    if (!parent)
        return 0; // only node 1 is ever top-level once a tree is loaded
    const auto &siblings = parent->children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return int(i);
    }
    return -1;
}

NoteTreeModel::NoteTreeModel(QObject *parent) : QAbstractItemModel(parent) { }

NoteTreeModel::~NoteTreeModel() = default;

// Inside a reset, so views drop their indexes before the nodes they point at are freed.
void NoteTreeModel::clear()
{
    beginResetModel();
    m_top.clear();
    m_byKey.clear();
    endResetModel();
}

std::vector<std::unique_ptr<TreeNode>> &NoteTreeModel::siblingsOf(TreeNode *node)
{
    return node->parent ? node->parent->children : m_top;
}

// Linear scan for the row; a null node or one missing from its sibling list gives the invalid
// index, which also stands for the top level.
QModelIndex NoteTreeModel::indexOf(const TreeNode *node) const
{
    if (!node)
        return {};
    const auto &siblings = node->parent ? node->parent->children : m_top;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == node)
            return createIndex(int(i), 0, const_cast<TreeNode *>(node));
    }
    return {};
}

TreeNode *NoteTreeModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<TreeNode *>(index.internalPointer()) : nullptr;
}

// Refuses an empty or already used key with nullptr. No relative appends at the top level; Child
// appends as last child of relative; Before and After insert beside relative.
TreeNode *NoteTreeModel::add(TreeNode *relative, Place place, const QString &key, const QString &text)
{
    if (key.isEmpty() || m_byKey.contains(key))
        return nullptr;
    auto owned = std::make_unique<TreeNode>();
    TreeNode *node = owned.get();
    node->key = key;
    node->text = text;
    TreeNode *parent = nullptr;
    int position = 0;
    if (!relative) {
        position = int(m_top.size());
    } else if (place == Place::Child) {
        parent = relative;
        position = int(parent->children.size());
    } else {
        parent = relative->parent;
        // Relative at row 2 gives position 2 for Before and 3 for After.
        position = indexOf(relative).row() + (place == Place::After ? 1 : 0);
    }
    node->parent = parent;
    auto &siblings = parent ? parent->children : m_top;
    beginInsertRows(indexOf(parent), position, position);
    siblings.insert(siblings.begin() + position, std::move(owned));
    m_byKey.insert(key, node);
    endInsertRows();
    // Inserted first at the computed row so the row signals match, then moved by the sort if the
    // parent is sorted.
    if (parent && parent->sorted)
        sortChildren(parent);
    return node;
}

// Recursive: drops the keys of the whole branch from the map; the nodes themselves are freed by
// the erase in remove.
void NoteTreeModel::unregister(TreeNode *node)
{
    m_byKey.remove(node->key);
    for (auto &child : node->children)
        unregister(child.get());
}

void NoteTreeModel::remove(TreeNode *node)
{
    auto &siblings = siblingsOf(node);
    const int row = indexOf(node).row();
    // A node not found among its siblings is left untouched.
    if (row < 0)
        return;
    beginRemoveRows(indexOf(node->parent), row, row);
    unregister(node);
    siblings.erase(siblings.begin() + row);
    endRemoveRows();
}

// A rename can change the node's place under a sorted parent, hence the re-sort.
void NoteTreeModel::setText(TreeNode *node, const QString &text)
{
    node->text = text;
    const QModelIndex index = indexOf(node);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    if (node->parent && node->parent->sorted)
        sortChildren(node->parent);
}

// Turning sorting off keeps the present order; turning it on sorts at once.
void NoteTreeModel::setSorted(TreeNode *node, bool sorted)
{
    node->sorted = sorted;
    if (sorted)
        sortChildren(node);
}

void NoteTreeModel::sortChildren(TreeNode *node)
{
    auto &children = node->children;
    // Already in order means no layout signals at all.
    if (children.size() < 2 || std::is_sorted(children.begin(), children.end(), titleLess))
        return;
    const QList<QPersistentModelIndex> parents {QPersistentModelIndex(indexOf(node))};
    emit layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
    std::stable_sort(children.begin(), children.end(), titleLess);
    // Only children of this node moved, so only their persistent indexes are pointed at their new
    // rows.
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &old : persistent) {
        auto *moved = static_cast<TreeNode *>(old.internalPointer());
        if (moved && moved->parent == node)
            changePersistentIndex(old, createIndex(moved->row(), old.column(), moved));
    }
    emit layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
}

// Children are pushed in reverse so the first child is popped first: A with children B and C
// yields A, B, B's branch, then C.
QList<TreeNode *> NoteTreeModel::branchNodes(TreeNode *node) const
{
    QList<TreeNode *> nodes;
    if (!node)
        return nodes;
    // Pre-order without recursion: deep trees must not exhaust the stack.
    std::vector<TreeNode *> stack {node};
    while (!stack.empty()) {
        TreeNode *current = stack.back();
        stack.pop_back();
        nodes.append(current);
        for (auto it = current->children.rbegin(); it != current->children.rend(); ++it)
            stack.push_back(it->get());
    }
    return nodes;
}

QStringList NoteTreeModel::branchKeys(const TreeNode *node) const
{
    QStringList keys;
    for (const TreeNode *each : branchNodes(const_cast<TreeNode *>(node)))
        keys.append(each->key);
    return keys;
}

// Also true when node is ancestor itself.
bool NoteTreeModel::isWithin(const TreeNode *node, const TreeNode *ancestor)
{
    for (const TreeNode *at = node; at; at = at->parent) {
        if (at == ancestor)
            return true;
    }
    return false;
}

// The first node in pre-order over all top nodes gets Root, leaves get Note and the rest Folder; a
// signal is sent only for nodes whose picture changed.
void NoteTreeModel::updateImages()
{
    bool first = true;
    for (auto &top : m_top) {
        for (TreeNode *node : branchNodes(top.get())) {
            const int image =
                first ? TreePicture::Root : (node->children.empty() ? TreePicture::Note : TreePicture::Folder);
            first = false;
            if (node->image != image) {
                node->image = image;
                const QModelIndex index = indexOf(node);
                emit dataChanged(index, index, {Qt::DecorationRole});
            }
        }
    }
}

// Pre-order puts every parent before its children, which load needs; top-level entries get the
// parent key "Root".
QList<TreeBlobEntry> NoteTreeModel::entries() const
{
    QList<TreeBlobEntry> list;
    list.reserve(m_byKey.size());
    for (const auto &top : m_top) {
        for (const TreeNode *node : branchNodes(top.get())) {
            TreeBlobEntry entry;
            entry.parentKey = node->parent ? node->parent->key : QStringLiteral("Root");
            entry.nodeKey = node->key;
            entry.title = node->text;
            entry.expanded = node->expanded;
            entry.image = node->image;
            entry.sorted = node->sorted;
            list.append(entry);
        }
    }
    return list;
}

// Returns an empty string on success, otherwise the reason; entries read before the faulty one
// stay loaded.
QString NoteTreeModel::load(const QList<TreeBlobEntry> &entries)
{
    beginResetModel();
    m_top.clear();
    m_byKey.clear();
    m_byKey.reserve(entries.size());
    QString error;
    for (const TreeBlobEntry &entry : entries) {
        TreeNode *parent = nullptr;
        // Only the first entry may be top-level, whatever its parent key; every later one needs a
        // parent already loaded. Root, X under root, Y under "Missing" stops at Y, keeping Root
        // and X.
        if (!m_top.empty()) {
            parent = m_byKey.value(entry.parentKey, nullptr);
            if (!parent) {
                error =
                    QStringLiteral("the parent \"%1\" of \"%2\" is not on the tree").arg(entry.parentKey, entry.title);
                break;
            }
        }
        if (entry.nodeKey.isEmpty() || m_byKey.contains(entry.nodeKey)) {
            error = QStringLiteral("Key is not unique: \"%1\"").arg(entry.nodeKey);
            break;
        }
        auto owned = std::make_unique<TreeNode>();
        TreeNode *node = owned.get();
        node->key = entry.nodeKey;
        node->text = entry.title;
        node->tag = entry.expanded ? QStringLiteral("E") : QStringLiteral("C");
        node->expanded = entry.expanded;
        node->sorted = entry.sorted;
        node->parent = parent;
        (parent ? parent->children : m_top).push_back(std::move(owned));
        m_byKey.insert(node->key, node);
    }
    // Sorted parents are put in order once, after all their children came.
    for (TreeNode *node : std::as_const(m_byKey)) {
        if (node->sorted && node->children.size() > 1)
            std::stable_sort(node->children.begin(), node->children.end(), titleLess);
    }
    // Set directly without signals, since the whole model is being reset.
    bool first = true;
    for (auto &top : m_top) {
        for (TreeNode *node : branchNodes(top.get())) {
            node->image =
                first ? TreePicture::Root : (node->children.empty() ? TreePicture::Note : TreePicture::Folder);
            first = false;
        }
    }
    endResetModel();
    return error;
}

QModelIndex NoteTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    const auto &siblings = parent.isValid() ? nodeOf(parent)->children : m_top;
    if (size_t(row) >= siblings.size())
        return {};
    return createIndex(row, column, siblings[size_t(row)].get());
}

QModelIndex NoteTreeModel::parent(const QModelIndex &child) const
{
    const TreeNode *node = nodeOf(child);
    if (!node || !node->parent)
        return {};
    return indexOf(node->parent);
}

// Only column 0 has children, as Qt's tree convention expects.
int NoteTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(parent.isValid() ? nodeOf(parent)->children.size() : m_top.size());
}

int NoteTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant NoteTreeModel::data(const QModelIndex &index, int role) const
{
    const TreeNode *node = nodeOf(index);
    if (!node)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return node->text;
    // Pictures are numbered from 1 into m_pictures; a number out of range shows no decoration.
    if (role == Qt::DecorationRole && node->image >= 1 && node->image <= m_pictures.size())
        return m_pictures.at(node->image - 1);
    return {};
}

Qt::ItemFlags NoteTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList NoteTreeModel::mimeTypes() const
{
    return {QString::fromLatin1(kNodeMime)};
}

// Carries only the first index's key; per Qt convention the drag code takes ownership of the
// returned object.
QMimeData *NoteTreeModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty() || !nodeOf(indexes.first()))
        return nullptr;
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(kNodeMime), nodeOf(indexes.first())->key.toUtf8());
    return mime;
}

} // namespace leafwise
