#pragma once

#include "leafwise/store/note_record.h"
#include "leafwise/store/note_store.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <QString>

#include <memory>

namespace leafwise {

class LeafwiseSettings;

// The one open note database of the program with its one record buffer,
// as the tree, editor and search code use it: open (creating the file set
// when absent), get into the buffer, put followed by flush, delete, clear
// the buffer, close.
class NoteDatabase {
public:
    // Result of a get: found, or any other value for not found.
    static constexpr int kFound = 0;

    explicit NoteDatabase(LeafwiseSettings *settings = nullptr);
    ~NoteDatabase();
    NoteDatabase(const NoteDatabase &) = delete;
    NoteDatabase &operator=(const NoteDatabase &) = delete;

    // The sample database below the program folder.
    static QString samplePath();

    // Opens the file set of an ".isd" path (the sample database when empty):
    // mode 3, on result 3 mode 1; on 13 creates it and opens it again.
    // Records the path as "DB Open Database". A file set that is not ours
    // is left untouched and nothing is open (NotOurs, see openError()).
    StoreResult openDatabaseFiles(const QString &path);
    bool isOpen() const { return bool(m_store); }
    bool isReadOnly() const { return m_store && m_store->isReadOnly(); }
    QString path() const { return m_path; }
    QString openError() const { return m_openError; }
    void close();

    NoteRecord &record() { return m_record; }
    const NoteRecord &record() const { return m_record; }
    void clearRecordInMemory() { m_record.clear(); }

    // Fills the buffer with the record of `key`; kFound (0) when it exists,
    // non-zero otherwise (the buffer is then left as it was).
    int get(const QString &key);
    // Puts the buffer (or `record`) under `key`, then flushes.
    StoreResult put(const QString &key);
    StoreResult put(const QString &key, const NoteRecord &record);
    StoreResult remove(const QString &key);
    StoreResult flush();

    NoteStore *store() { return m_store.get(); }
    const NoteStore *store() const { return m_store.get(); }

    // A date-serial key for a note created at `now`, unique in this database:
    // when the second's key is taken (two notes in one second), the next
    // free second is used.
    QString newNoteKey(const QDateTime &now = QDateTime::currentDateTime(), const QLocale &locale = QLocale::system());
    // A section key that no record of this database uses yet.
    QString newSectionKey(QString *error = nullptr);
    // A `newkey` that no record of this database uses yet.
    QString newUniqueKey();

private:
    bool keyInUse(const QString &key) const;

    LeafwiseSettings *m_settings;
    std::unique_ptr<NoteStore> m_store;
    QString m_path;
    QString m_openError;
    NoteRecord m_record;
    QDateTime m_lastNoteKeyTime;
};

// The text of the File menu's "P&roperties" box for an open database.
QString databasePropertiesText(const QString &path);

} // namespace leafwise
