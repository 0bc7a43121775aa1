#pragma once

#include <QString>
#include <QStringList>

namespace stockharbour {

// The File menu's recently opened files (at most nine, newest first), kept
// under the settings key's "MRU" subkey as values "1".."9". Entries are
// stored as FileNames::recentEntry makes them.
class TRecentFiles {
public:
    static constexpr int kMaxEntries = 9;

    // `registryRoot` empty: the user's registry store.
    explicit TRecentFiles(QString registryRoot = {});

    const QStringList &entries() const { return m_entries; }
    // Puts the entry first, removing an equal one (letter case ignored).
    void add(const QString &entry);
    void remove(const QString &entry);

    bool load();
    bool save() const;

private:
    QString m_root;
    QStringList m_entries;
};

} // namespace stockharbour
