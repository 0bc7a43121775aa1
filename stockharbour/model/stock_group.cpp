/*
 * Group items add only a Name to the collection item. The list builds them through a factory
 * handed to TSortedCollection, finds a name by ID, and gives a group's rank as its position in the
 * list.
 */
#include "stockharbour/model/stock_group.h"

namespace stockharbour {

void TStockGroupItem::assign(const TSortedCollectionItem &other)
{
    // Any source that is not a TStockGroupItem raises EModelError; only Name is copied, and the ID
    // is kept.
    const auto *src = dynamic_cast<const TStockGroupItem *>(&other);
    if (!src)
        throw EModelError("Invalid property value");
    Name = src->Name;
}

TStockGroupList::TStockGroupList() :
    TSortedCollection([] { return std::make_unique<TStockGroupItem>(); }, typeid(TStockGroupItem))
{
}

TStockGroupItem *TStockGroupList::addGroup(const QString &name)
{
    auto *group = static_cast<TStockGroupItem *>(add());
    group->Name = name;
    return group;
}

QString TStockGroupList::groupName(int id) const
{
    const auto *group = static_cast<const TStockGroupItem *>(findById(id));
    return group ? group->Name : QString();
}

int TStockGroupList::groupRank(int id) const
{
    // Linear scan: the rank is the list index of the first item with the ID.
    for (int i = 0; i < count(); ++i)
        if (item(i)->ID == id)
            return i;
    return -1;
}

} // namespace stockharbour
