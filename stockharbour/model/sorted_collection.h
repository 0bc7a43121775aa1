#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace stockharbour {

class TSortedCollection;

// Raised for model misuse the user can cause (wrong item class, bad value).
class EModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One item of a TSortedCollection, known inside it by its integer ID.
class TSortedCollectionItem {
public:
    TSortedCollectionItem() = default;
    virtual ~TSortedCollectionItem() = default;
    TSortedCollectionItem(const TSortedCollectionItem &) = delete;
    TSortedCollectionItem &operator=(const TSortedCollectionItem &) = delete;

    int ID = 0;

    TSortedCollection *collection() const { return m_collection; }
    // Removes the item from its collection and appends it to `target`, where
    // it gets a fresh ID. Ownership moves with it.
    void setCollection(TSortedCollection *target);

    // Copies the stored fields of another item of a compatible class (not ID).
    virtual void assign(const TSortedCollectionItem &other);

private:
    friend class TSortedCollection;
    TSortedCollection *m_collection = nullptr;
};

// An ordered, owning list of items of one class, with per-collection IDs and
// a compare-based sort.
class TSortedCollection {
public:
    using Factory = std::function<std::unique_ptr<TSortedCollectionItem>()>;

    TSortedCollection(Factory factory, const std::type_info &itemClass);
    virtual ~TSortedCollection();
    TSortedCollection(const TSortedCollection &) = delete;
    TSortedCollection &operator=(const TSortedCollection &) = delete;

    // Creates an item of the item class, appends it and gives it the next ID.
    TSortedCollectionItem *add();
    // Appends an existing item, giving it the next ID; throws EModelError
    // ("Invalid property value") for an item of another class.
    TSortedCollectionItem *append(std::unique_ptr<TSortedCollectionItem> item);
    // Removes the item at `index` and hands it over.
    std::unique_ptr<TSortedCollectionItem> take(int index);

    void clear();
    void deleteAt(int index);
    int count() const { return static_cast<int>(m_items.size()); }
    TSortedCollectionItem *item(int index) const { return m_items.at(static_cast<size_t>(index)).get(); }
    int indexOf(const TSortedCollectionItem *item) const;
    TSortedCollectionItem *findById(int id) const;
    void move(int from, int to);

    // Clear, then add a copy of every item of `other`.
    virtual void assign(const TSortedCollection &other);

    // Quicksort by compare(); not stable.
    void sort();
    virtual int compare(const TSortedCollectionItem &a, const TSortedCollectionItem &b) const;

    // The counter that gives the next ID. Not stored in the data file: after
    // a load, resetIdCounterAfterLoad() moves it past every ID in use.
    int idCounter() const { return m_nextId; }
    void setIdCounter(int value) { m_nextId = value; }
    void resetIdCounterAfterLoad();

    const std::type_info &itemClass() const { return m_itemClass; }

private:
    void quickSort(int low, int high);

    Factory m_factory;
    const std::type_info &m_itemClass;
    std::vector<std::unique_ptr<TSortedCollectionItem>> m_items;
    int m_nextId = 0;
};

// Typed view helper: the item at `index` as T (the collection's item class).
template <typename T> T *itemAs(const TSortedCollection &collection, int index)
{
    return static_cast<T *>(collection.item(index));
}

} // namespace stockharbour
