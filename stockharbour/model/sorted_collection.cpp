/*
 * Implements the owning item collection. Items live in a vector of unique_ptr, each with a back
 * pointer to its collection and an ID taken from a per-collection counter on append. add() builds
 * items through the factory, append() checks their exact dynamic class, and take() gives up
 * ownership and clears the back pointer. setCollection() moves an item between collections through
 * take and append. sort() orders the items in place with a quicksort driven by the virtual
 * compare().
 */
#include "stockharbour/model/sorted_collection.h"

#include <algorithm>

namespace stockharbour {

void TSortedCollectionItem::setCollection(TSortedCollection *target)
{
    // Moving an item to its current collection does nothing, so it keeps its ID.
    if (target == m_collection)
        return;
    std::unique_ptr<TSortedCollectionItem> self;
    if (m_collection) {
        // take() clears m_collection and returns the unique_ptr that owned this item.
        self = m_collection->take(m_collection->indexOf(this));
    } else {
        // A free-standing item has no owner yet; the new collection takes it.
        self.reset(this);
    }
    if (target)
        target->append(std::move(self));
    else
        self.release(); // the caller keeps ownership of a detached item
}

void TSortedCollectionItem::assign(const TSortedCollectionItem &) { }

TSortedCollection::TSortedCollection(Factory factory, const std::type_info &itemClass) :
    m_factory(std::move(factory)), m_itemClass(itemClass)
{
}

TSortedCollection::~TSortedCollection()
{
    clear();
}

TSortedCollectionItem *TSortedCollection::add()
{
    return append(m_factory());
}

TSortedCollectionItem *TSortedCollection::append(std::unique_ptr<TSortedCollectionItem> item)
{
    // typeid compares the exact dynamic class, so even a subclass of the item class is refused.
    if (!item || typeid(*item) != m_itemClass)
        throw EModelError("Invalid property value");
    item->m_collection = this;
    // The counter only grows, so an item appended after removals gets a number not yet handed out
    // by this counter.
    item->ID = m_nextId++;
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

std::unique_ptr<TSortedCollectionItem> TSortedCollection::take(int index)
{
    auto it = m_items.begin() + index;
    std::unique_ptr<TSortedCollectionItem> item = std::move(*it);
    m_items.erase(it);
    item->m_collection = nullptr;
    return item;
}

void TSortedCollection::clear()
{
    // Popping from the back destroys the items from last to first.
    while (!m_items.empty())
        m_items.pop_back();
}

void TSortedCollection::deleteAt(int index)
{
    m_items.erase(m_items.begin() + index);
}

int TSortedCollection::indexOf(const TSortedCollectionItem *item) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

TSortedCollectionItem *TSortedCollection::findById(int id) const
{
    for (const auto &item : m_items)
        if (item->ID == id)
            return item.get();
    return nullptr;
}

void TSortedCollection::move(int from, int to)
{
    if (from == to)
        return;
    // to is an index in the list after removal: moving 0 to 2 in A,B,C gives B,C,A.
    auto item = std::move(m_items[static_cast<size_t>(from)]);
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, std::move(item));
}

void TSortedCollection::assign(const TSortedCollection &other)
{
    // Self-assignment would clear the source before copying it, so it returns early.
    if (&other == this)
        return;
    clear();
    for (const auto &source : other.m_items)
        add()->assign(*source);
}

int TSortedCollection::compare(const TSortedCollectionItem &, const TSortedCollectionItem &) const
{
    return 0;
}

void TSortedCollection::sort()
{
    if (m_items.size() > 1)
        quickSort(0, count() - 1);
}

void TSortedCollection::quickSort(int low, int high)
{
    // Hoare partition around the middle element; recurse into the smaller
    // half so the depth stays logarithmic.
    while (low < high) {
        int i = low;
        int j = high;
        // The pivot is held by item, not by slot, so swaps do not move it.
        const TSortedCollectionItem *pivot = m_items[static_cast<size_t>((low + high) / 2)].get();
        do {
            // The i < high and j > low guards stop the scans at the range ends.
            while (i < high && compare(*m_items[static_cast<size_t>(i)], *pivot) < 0)
                ++i;
            while (j > low && compare(*m_items[static_cast<size_t>(j)], *pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(m_items[static_cast<size_t>(i)], m_items[static_cast<size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        // For example, with low 0, high 9, j 3 and i 5, the left part (3) is smaller than the
        // right part (4), so 0..3 is recursed and the loop continues with 5..9.
        if (j - low < high - i) {
            if (low < j)
                quickSort(low, j);
            low = i;
        } else {
            if (i < high)
                quickSort(i, high);
            high = j;
        }
    }
}

void TSortedCollection::resetIdCounterAfterLoad()
{
    // The counter starts from its current value, so it only moves forward: IDs 3 and 7 with
    // counter 0 give 8.
    int next = m_nextId;
    for (const auto &item : m_items)
        next = std::max(next, item->ID + 1);
    m_nextId = next;
}

} // namespace stockharbour
