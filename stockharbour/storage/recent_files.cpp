/*
 * Keeps the most-recent-files list in memory and mirrors it to numbered registry values under the
 * settings key. add and remove edit only the list. load replaces the list from the store and save
 * writes it back, so edits are lost unless save follows.
 */
#include "stockharbour/storage/recent_files.h"

#include "stockharbour/storage/settings_store.h"

#include "platform/core/registry_store.h"

namespace stockharbour {

namespace {
QString mruKeyPath()
{
    return TSettingsStore::kRegistryKey + QStringLiteral("\\MRU");
}
} // namespace

TRecentFiles::TRecentFiles(QString registryRoot) : m_root(std::move(registryRoot)) { }

void TRecentFiles::add(const QString &entry)
{
    // Removing first keeps a single copy, so re-adding an existing entry moves it to the front.
    remove(entry);
    m_entries.prepend(entry);
    while (m_entries.size() > kMaxEntries)
        m_entries.removeLast();
}

void TRecentFiles::remove(const QString &entry)
{
    // Walks backward so removeAt does not shift items not yet visited.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i)
        if (m_entries[i].compare(entry, Qt::CaseInsensitive) == 0)
            m_entries.removeAt(i);
}

bool TRecentFiles::load()
{
    platform::RegistryStore store(m_root.isEmpty() ? platform::RegistryStore::defaultRoot() : m_root);
    // Cleared first, so a missing key leaves an empty list.
    m_entries.clear();
    const platform::RegistryKey key = store.openKey(mruKeyPath());
    if (!key.isValid())
        return false;
    for (int i = 1; i <= kMaxEntries; ++i) {
        const auto value = key.readString(QString::number(i));
        // Missing or empty values are skipped, which closes gaps: values "1" and "3" load as two
        // entries.
        if (value && !value->isEmpty())
            m_entries << *value;
    }
    return true;
}

bool TRecentFiles::save() const
{
    platform::RegistryStore store(m_root.isEmpty() ? platform::RegistryStore::defaultRoot() : m_root);
    platform::RegistryKey key = store.createKey(mruKeyPath());
    if (!key.isValid())
        return false;
    bool ok = true;
    for (int i = 1; i <= kMaxEntries; ++i) {
        const QString name = QString::number(i);
        // The call comes before "&& ok", so every slot is written even after an earlier failure.
        // Values above the list's size are deleted so that a shorter list leaves no stale entries.
        if (i <= m_entries.size())
            ok = key.writeString(name, m_entries[i - 1]) && ok;
        else if (key.hasValue(name))
            ok = key.deleteValue(name) && ok;
    }
    return ok;
}

} // namespace stockharbour
