/*
 * Keeps the Free and Run entries in memory, read lazily from one registry key and sorted by menu
 * text without regard to case. Readers go through entries(), which loads the entries on first use.
 * Each add, remove or replace re-sorts the list where needed, rewrites the whole key from the
 * list, and sets the changed flag for the tray menu.
 */
#include "ramsweep/freeandrun/free_and_run_list.h"

#include "platform/core/registry_store.h"
#include "ramsweep/engine/amount_table.h"

#include <algorithm>

namespace ramsweep {

TFreeAndRunList::TFreeAndRunList(const platform::RegistryStore &store) : m_store(store) { }

void TFreeAndRunList::sort() const
{
    // A stable sort keeps entries with equal texts in the order they were read or added.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const auto &a, const auto &b) {
        return a.menuText.compare(b.menuText, Qt::CaseInsensitive) < 0;
    });
}

const QList<TFreeAndRunObject> &TFreeAndRunList::entries() const
{
    ensureLoaded();
    return m_entries;
}

void TFreeAndRunList::ensureLoaded() const
{
    if (!m_loaded)
        readStored();
}

void TFreeAndRunList::load()
{
    readStored();
}

void TFreeAndRunList::readStored() const
{
    // m_loaded is set first, so a missing key leaves an empty list and does not cause a retry.
    // Reading always marks the list as changed.
    m_loaded = true;
    m_entries.clear();
    m_changed = true;
    const platform::RegistryKey key = m_store.openKey(kFreeAndRunKey);
    if (!key.isValid())
        return;
    for (const QString &name : key.valueNames()) {
        // Only names starting with "Display" (in any case) start an entry. "Display 3" gives
        // number "3", which leads to reading "Run 3" and "Free 3".
        if (name.left(7).compare(QStringLiteral("Display"), Qt::CaseInsensitive) != 0)
            continue;
        const QString number = name.mid(8, 100);
        TFreeAndRunObject entry;
        entry.menuText = key.readString(name).value_or(QString());
        entry.programPath = key.readString(QStringLiteral("Run ") + number).value_or(QString());
        // A missing amount becomes index 0, and out-of-range values are clamped.
        entry.amountIndex = AmountTable::clampIndex(key.readInt(QStringLiteral("Free ") + number).value_or(0));
        // Entries with a blank menu text or program path are dropped.
        if (entry.menuText.trimmed().isEmpty() || entry.programPath.trimmed().isEmpty())
            continue;
        m_entries.append(entry);
    }
    sort();
}

bool TFreeAndRunList::save() const
{
    platform::RegistryKey key = m_store.createKey(kFreeAndRunKey);
    if (!key.isValid())
        return false;
    bool ok = true;
    // Every existing value is deleted first, so numbers left over from a longer list disappear. ok
    // records any failure, and the remaining writes still run.
    for (const QString &name : key.valueNames())
        ok = key.deleteValue(name) && ok;
    // Entries are renumbered from 0 in their current sorted order, whatever numbers they were read
    // under.
    for (int i = 0; i < size(); ++i) {
        const QString n = QString::number(i);
        ok = key.writeString(QStringLiteral("Display ") + n, m_entries[i].menuText) && ok;
        ok = key.writeString(QStringLiteral("Run ") + n, m_entries[i].programPath) && ok;
        ok = key.writeInt(QStringLiteral("Free ") + n, m_entries[i].amountIndex) && ok;
    }
    return ok;
}

void TFreeAndRunList::add(const TFreeAndRunObject &entry)
{
    ensureLoaded();
    m_entries.append(entry);
    sort();
    m_changed = true;
    save();
}

void TFreeAndRunList::remove(int position)
{
    // size() goes through entries(), so the list is loaded before the position is checked.
    if (position < 0 || position >= size())
        return;
    m_entries.removeAt(position);
    m_changed = true;
    save();
}

void TFreeAndRunList::replace(int position, const TFreeAndRunObject &entry)
{
    ensureLoaded();
    // An invalid position removes nothing, and the entry is simply added.
    if (position >= 0 && position < size())
        m_entries.removeAt(position);
    add(entry);
}

int TFreeAndRunList::indexOfText(const QString &text) const
{
    for (int i = 0; i < size(); ++i) {
        if (entries()[i].menuText == text)
            return i;
    }
    return -1;
}

QString TFreeAndRunList::proposedMenuText(const QString &programName, int amountIndex)
{
    // An amount index of 40 gives, for example, "editor (512 MB)".
    return programName + QStringLiteral(" (") + AmountTable::text(amountIndex) + QStringLiteral(")");
}

} // namespace ramsweep
