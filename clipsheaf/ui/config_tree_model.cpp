/*
 * Adapts GroupListItemModel for in-place editing in the configuration tree. flags make every node
 * editable, draggable and a drop target. data swaps the decoration for folder, text or image
 * pictures. setData checks and applies renames, then calls onRenamed. Drops through the model
 * always fail, so the tree view's own drop handling decides every move.
 */
#include "clipsheaf/ui/config_tree_model.h"

#include "clipsheaf/model/category_name.h"
#include "clipsheaf/ui/clip_pictures.h"

namespace clipsheaf {

ConfigTreeModel::ConfigTreeModel(PasteList &list, QObject *parent) : GroupListItemModel(list, parent) { }

Qt::ItemFlags ConfigTreeModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = GroupListItemModel::flags(index);
    if (!index.isValid())
        return f | Qt::ItemIsDropEnabled;
    return f | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QVariant ConfigTreeModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DecorationRole && index.isValid()) {
        const NodeRef node = nodeAt(index);
        if (node.row < 0)
            return ClipPictures::category(isExpanded && isExpanded(index));
        return list().item(node.category, node.row).isImage() ? ClipPictures::imageItem() : ClipPictures::textItem();
    }
    if (role == Qt::ToolTipRole)
        return QVariant();
    return GroupListItemModel::data(index, role);
}

bool ConfigTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const NodeRef node = nodeAt(index);
    const QString typed = value.toString();
    if (node.row < 0) {
        // An unchanged name returns false with no check and no onRenamed. The comparison happens
        // before trimming, so "Work " typed over "Work" counts as a change.
        if (typed == list().category(node.category).name)
            return false;
        // The category's own name is removed from the list, so the new name is never compared with
        // itself.
        QStringList others = list().categoryNames();
        others.removeAt(node.category);
        if (const auto problem = categoryNameProblem(typed, others)) {
            if (onRefused)
                onRefused(*problem);
            return false;
        }
        renameCategory(node.category, typed.trimmed());
    } else {
        TItemRec item = list().item(node.category, node.row);
        if (typed == item.Alias)
            return false;
        // A blank image alias becomes the default size-based alias; otherwise only its first 100
        // characters are kept. Text aliases go through textAlias together with the item's text.
        item.Alias = item.isImage()
            ? (typed.trimmed().isEmpty() ? imageAlias(item.Picture.width(), item.Picture.height()) : typed.left(100))
            : textAlias(item.Text, typed);
        replaceItem(node.category, node.row, item);
    }
    if (onRenamed)
        onRenamed();
    return true;
}

} // namespace clipsheaf
