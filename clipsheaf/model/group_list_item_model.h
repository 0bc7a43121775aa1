#pragma once

#include "clipsheaf/model/paste_list.h"

#include <QAbstractItemModel>

#include <functional>

namespace clipsheaf {

// The group list as a Qt item model: categories at the top level, their
// items below, so that the category tree, the quick list and the tray menu
// can show one list and follow its changes. Changes made through this model
// reach every view; the list itself may be changed directly only inside
// reset().
class GroupListItemModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Roles {
        KindRole = Qt::UserRole + 1, // ItemKind of an item; -1 for a category
        LockedAndFullRole, // categories: takes no new item
    };

    explicit GroupListItemModel(PasteList &list, QObject *parent = nullptr);

    PasteList &list() { return m_list; }
    const PasteList &list() const { return m_list; }

    QModelIndex categoryIndex(int category) const;
    QModelIndex itemIndex(int category, int row) const;
    // The node an index stands for (row -1: a category).
    NodeRef nodeAt(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Any change at all (a load, a new group list) made to the list inside
    // `change`; views start afresh.
    void reset(const std::function<void(PasteList &)> &change);

    int appendCategory(const QString &name, TCategoryRec rec = {});
    void removeCategory(int category);
    void moveCategory(int from, int to);
    void renameCategory(int category, const QString &name);
    void setCategoryRec(int category, TCategoryRec rec);

    bool addItemTo(int category, const TItemRec &item);
    AddResult addItem(const TItemRec &item, bool toEveryCategory);
    void insertItem(int category, int row, TItemRec item);
    void removeItem(int category, int row);
    void replaceItem(int category, int row, TItemRec item);
    void moveItem(int fromCategory, int fromRow, int toCategory, int toRow);
    void clearItems(int category);
    void sortItems(int category);
    int mergeItems(int from, int to, bool atBeginning);

private:
    PasteList &m_list;
};

} // namespace clipsheaf
