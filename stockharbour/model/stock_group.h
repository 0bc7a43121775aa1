#pragma once

#include "stockharbour/model/sorted_collection.h"

#include <QString>

namespace stockharbour {

class TStockGroupItem : public TSortedCollectionItem {
public:
    QString Name;

    void assign(const TSortedCollectionItem &other) override;
};

// The user's stock groups; a group's position in the list is its sort rank.
class TStockGroupList : public TSortedCollection {
public:
    TStockGroupList();

    TStockGroupItem *group(int index) const { return itemAs<TStockGroupItem>(*this, index); }
    TStockGroupItem *addGroup(const QString &name);
    // Empty when no group has the ID.
    QString groupName(int id) const;
    // Position in the list, -1 when no group has the ID.
    int groupRank(int id) const;
};

} // namespace stockharbour
