#pragma once

#include "clipsheaf/model/category_rec.h"
#include "clipsheaf/model/item_rec.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace clipsheaf {

// One category: its name, its limits and its items, newest first.
struct Category {
    QString name;
    TCategoryRec rec;
    std::vector<std::unique_ptr<TItemRec>> items;

    int itemCount() const { return int(items.size()); }
    // A locked category at (or past) its limit takes no new item.
    bool isLockedAndFull() const { return rec.isLocked() && rec.Limit > 0 && itemCount() >= rec.Limit; }
};

// An entry of the current list: the alias a list shows and the item itself.
struct CurrentEntry {
    QString alias;
    TItemRec *item = nullptr;
};

// A node of the category tree: a category (row -1) or one of its items.
struct NodeRef {
    int category = -1;
    int row = -1;
    friend bool operator==(const NodeRef &, const NodeRef &) = default;
};

struct AddResult {
    bool addedToCurrent = false; // the current category received the item
    bool trimmedCurrent = false; // and dropped its last item for it
    int categoriesReceiving = 0;
};

// The group list in memory: categories in order, the current category and
// its current list, and the two change flags. The current list always mirrors
// the current category; every operation here keeps it so.
class PasteList {
public:
    PasteList() = default;
    PasteList(const PasteList &) = delete;
    PasteList &operator=(const PasteList &) = delete;
    PasteList(PasteList &&) = default;
    PasteList &operator=(PasteList &&) = default;

    // Categories.
    int categoryCount() const { return int(m_categories.size()); }
    const Category &category(int index) const { return *m_categories[size_t(index)]; }
    QStringList categoryNames() const;
    // Case-sensitive; the current category is tried first. -1 when none.
    int indexOfCategory(const QString &name) const;
    int appendCategory(const QString &name, TCategoryRec rec = {});
    void insertCategory(int index, const QString &name, TCategoryRec rec = {});
    void removeCategory(int index);
    void moveCategory(int from, int to);
    void renameCategory(int index, const QString &name);
    void setCategoryRec(int index, TCategoryRec rec);
    // Everything goes; no current category.
    void clear();

    // Items.
    const TItemRec &item(int category, int row) const { return *m_categories[size_t(category)]->items[size_t(row)]; }
    TItemRec &item(int category, int row) { return *m_categories[size_t(category)]->items[size_t(row)]; }
    void reserveItems(int category, qsizetype count) { cat(category).items.reserve(size_t(count)); }
    // Appends without trimming, as the reader fills a category.
    void appendItem(int category, TItemRec item);
    void insertItem(int category, int row, TItemRec item);
    void removeItem(int category, int row);
    void clearItems(int category);
    // Replaces an edited item in place (the current list follows).
    void replaceItem(int category, int row, TItemRec item);
    // Moves an item; it takes the new category's name.
    void moveItem(int fromCategory, int fromRow, int toCategory, int toRow);
    // Copies the items of `from`, in their order, to the end or the front of
    // `to`, stopping when `to` is locked and full; no trimming. Returns the
    // number copied.
    int mergeItems(int from, int to, bool atBeginning);
    // Sorts a category's items by alias, once.
    void sortItems(int category);

    // Adds a copy of the item at the front of one category and trims it.
    // False when the category is locked and full.
    bool addItemTo(int category, const TItemRec &item);
    // Adds a copy at the front of the current category, or of every category
    // that is not locked and full, each trimmed to its limit.
    AddResult addItem(const TItemRec &item, bool toEveryCategory);
    // Drops the last item when the count exceeds a positive limit; true when
    // one was dropped.
    bool checkLimit(int category);

    // The first text item, in tree order from `from` (itself included when
    // `includeFrom`), down or up, whose text contains `needle`; without
    // `matchCase` both are compared upper-cased.
    std::optional<NodeRef> findText(NodeRef from, bool includeFrom, const QString &needle, bool matchCase,
                                    bool down) const;

    // The current category (-1 when there is none) and its list.
    int currentCategory() const { return m_current; }
    void setCurrentCategory(int index);
    const std::vector<CurrentEntry> &currentList() const { return m_currentList; }
    void rebuildCurrentList();
    // Number of entries of the "Copy Item" submenu for the given setting.
    int copyItemCount(int copyItemSetting) const;
    // The first current-list item with that alias, or null.
    const TItemRec *currentItemByAlias(const QString &alias) const;

    // Change flags: every edit sets both, a capture sets the first always and
    // the second unless the program is minimised; a save clears both.
    bool unsavedChanges() const { return m_unsaved; }
    bool changedWhileOpen() const { return m_changedWhileOpen; }
    void markEdited() { m_unsaved = m_changedWhileOpen = true; }
    void markCaptured(bool minimised)
    {
        m_unsaved = true;
        if (!minimised)
            m_changedWhileOpen = true;
    }
    void markSaved() { m_unsaved = m_changedWhileOpen = false; }

    int totalItemCount() const;

    // Bitmap files that items of the loaded file named but that did not load
    // as pictures: a save never sweeps them, so the user keeps them.
    void keepFile(const QString &path) { m_keptFiles.insert(path); }
    const QSet<QString> &keptFiles() const { return m_keptFiles; }

private:
    Category &cat(int index) { return *m_categories[size_t(index)]; }
    void syncIfCurrent(int category)
    {
        if (category == m_current)
            rebuildCurrentList();
    }

    std::vector<std::unique_ptr<Category>> m_categories;
    int m_current = -1;
    std::vector<CurrentEntry> m_currentList;
    bool m_unsaved = false;
    bool m_changedWhileOpen = false;
    QSet<QString> m_keptFiles;
};

} // namespace clipsheaf
