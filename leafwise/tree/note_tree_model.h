#pragma once

#include "leafwise/store/tree_blob.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace leafwise {

// Pictures of the tree (1-based, as the tree blob stores them).
namespace TreePicture {
constexpr int SearchHit = 1;
constexpr int Root = 2;
constexpr int Folder = 3;
constexpr int Selected = 4;
constexpr int Note = 5;
} // namespace TreePicture

// One node of a section's tree: the node key ties it to its note record.
struct TreeNode {
    QString key; // "R" + section key for the root, "K" + record key otherwise
    QString text; // the title
    QString tag; // state text from the tree blob: "E", "C", or empty
    int image = TreePicture::Note;
    bool sorted = false;
    bool expanded = false;
    TreeNode *parent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> children;

    int row() const;
    bool isRoot() const { return key.startsWith('R'); }
};

// The note tree of the current section, as a Qt item model: every node key
// occurs once, sorted nodes keep their children in alphabetical order, and
// the tree converts to and from the pre-order entries of the tree record.
class NoteTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum class Place { Child, After, Before };
    static constexpr const char *kNodeMime = "application/x-leafwise-node";

    explicit NoteTreeModel(QObject *parent = nullptr);
    ~NoteTreeModel() override;

    void clear();
    bool isEmpty() const { return m_top.empty(); }
    qsizetype nodeCount() const { return m_byKey.size(); }
    // Node 1: the first top-level node (the section's root).
    TreeNode *root() const { return m_top.empty() ? nullptr : m_top.front().get(); }
    TreeNode *find(const QString &key) const { return m_byKey.value(key, nullptr); }

    // Adds a node relative to `relative` (a top-level node when null);
    // nullptr when the key exists already ("Key is not unique").
    TreeNode *add(TreeNode *relative, Place place, const QString &key, const QString &text);
    // Removes the node and its branch.
    void remove(TreeNode *node);
    void setText(TreeNode *node, const QString &text);
    void setSorted(TreeNode *node, bool sorted);
    void setExpanded(TreeNode *node, bool expanded) { node->expanded = expanded; }
    // Puts the children in alphabetical order (letter case ignored).
    void sortChildren(TreeNode *node);

    // The node's key, then its descendants' keys in pre-order.
    QStringList branchKeys(const TreeNode *node) const;
    QList<TreeNode *> branchNodes(TreeNode *node) const;
    static bool isWithin(const TreeNode *node, const TreeNode *ancestor);
    // Pictures: the root 2, a node with children 3, others 5.
    void updateImages();

    QList<TreeBlobEntry> entries() const;
    // Replaces the tree by `entries` (pre-order, root first). Stops at an
    // entry whose parent is unknown or whose key is taken and says why; the
    // nodes before it stay.
    QString load(const QList<TreeBlobEntry> &entries);

    QModelIndex indexOf(const TreeNode *node) const;
    TreeNode *nodeOf(const QModelIndex &index) const;
    void setPictures(const QList<QIcon> &pictures) { m_pictures = pictures; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

private:
    std::vector<std::unique_ptr<TreeNode>> &siblingsOf(TreeNode *node);
    void unregister(TreeNode *node);
    void placeSorted(TreeNode *parent, bool notify);

    std::vector<std::unique_ptr<TreeNode>> m_top;
    QHash<QString, TreeNode *> m_byKey;
    QList<QIcon> m_pictures;
};

} // namespace leafwise
