#pragma once

#include "clipsheaf/model/group_list_item_model.h"

#include <functional>

namespace clipsheaf {

// The group list as the configuration tree edits it: names and aliases can be
// renamed in place (a category name by the category name rules), and nodes
// can be dragged. Moves themselves are applied by the window through the
// tree's rules, never by the view.
class ConfigTreeModel : public GroupListItemModel {
    Q_OBJECT
public:
    explicit ConfigTreeModel(PasteList &list, QObject *parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    bool dropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &) override { return false; }

    // Shown when a name is refused; the rename is dropped.
    std::function<void(const QString &message)> onRefused;
    // Called after any rename went through.
    std::function<void()> onRenamed;
    // Whether a category is shown expanded (its picture is the open folder).
    std::function<bool(const QModelIndex &)> isExpanded;
};

} // namespace clipsheaf
