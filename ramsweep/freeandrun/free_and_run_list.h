#pragma once

#include <QList>
#include <QString>

namespace platform {
class RegistryStore;
} // namespace platform

namespace ramsweep {

inline const QString kFreeAndRunKey = QStringLiteral("Software\\Tarnwick\\Ramsweep Pro\\Free And Run 4");

// One Free and Run entry: the program, the amount index to free before it,
// and the menu text it is listed under.
struct TFreeAndRunObject {
    QString menuText;
    QString programPath;
    int amountIndex = 0;
};

// The entries sorted by menu text (case-insensitive), kept in the registry
// under "Free And Run 4" as "Display n", "Run n" and "Free n". The stored
// entries are read on first use, so no change is ever saved over entries
// that were never loaded.
class TFreeAndRunList {
public:
    explicit TFreeAndRunList(const platform::RegistryStore &store);

    // Reads the stored entries (again).
    void load();
    bool save() const;

    void add(const TFreeAndRunObject &entry);
    void remove(int position);
    // Removes the entry at `position` (when valid) and adds `entry` in one step.
    void replace(int position, const TFreeAndRunObject &entry);

    int size() const { return int(entries().size()); }
    bool isEmpty() const { return entries().isEmpty(); }
    const TFreeAndRunObject &at(int position) const { return entries().at(position); }
    const QList<TFreeAndRunObject> &entries() const;
    // The first entry whose menu text equals `text`, or -1.
    int indexOfText(const QString &text) const;

    // Tells the tray menu to rebuild its submenu.
    bool changed() const { return m_changed; }
    void clearChanged() { m_changed = false; }

    // The proposed menu text: program name + " (" + amount text + ")".
    static QString proposedMenuText(const QString &programName, int amountIndex);

private:
    void sort() const;
    void ensureLoaded() const;
    void readStored() const;

    const platform::RegistryStore &m_store;
    // Filled from the registry by the first call that needs the entries.
    mutable QList<TFreeAndRunObject> m_entries;
    mutable bool m_loaded = false;
    mutable bool m_changed = true;
};

} // namespace ramsweep
