/*
 * Keeps the program's single open note store and the one record buffer that get fills and put
 * writes. openDatabaseFiles closes whatever was open and works through the store's result codes
 * until a store opens. It falls back to read-only access when writing is refused, and creates the
 * file set when it is missing. The three new-key methods keep drawing candidates until the open
 * store does not already hold them.
 */
#include "leafwise/store/note_database.h"

#include "leafwise/store/date_text.h"
#include "leafwise/store/key_generator.h"
#include "leafwise/store/leafwise_settings.h"
#include "leafwise/store/record_keys.h"

#include "platform/core/special_folders.h"

namespace leafwise {

NoteDatabase::NoteDatabase(LeafwiseSettings *settings) : m_settings(settings) { }

NoteDatabase::~NoteDatabase() = default;

QString NoteDatabase::samplePath()
{
    return platform::SpecialFolders::programFolder() + QStringLiteral("/databases/Introduction.isd");
}

StoreResult NoteDatabase::openDatabaseFiles(const QString &path)
{
    close();
    // An empty path opens the sample database below the program folder.
    m_path = path.isEmpty() ? samplePath() : path;
    m_openError.clear();
    StoreResult result = StoreResult::Failed;
    m_store = NoteStore::open(m_path, StoreOpenMode::ReadWrite, &result, &m_openError);
    // Retry is what a read-write open gives for files that cannot be written or are in use; a
    // read-only open is the second try.
    if (result == StoreResult::Retry)
        m_store = NoteStore::open(m_path, StoreOpenMode::ReadOnly, &result, &m_openError);
    // Missing comes only when the records file is absent. The result of create is not checked: the
    // open that follows reports any failure.
    if (result == StoreResult::Missing) {
        NoteStore::create(m_path, StoreCreateParams(), &m_openError);
        m_store = NoteStore::open(m_path, StoreOpenMode::ReadWrite, &result, &m_openError);
        if (result == StoreResult::Retry)
            m_store = NoteStore::open(m_path, StoreOpenMode::ReadOnly, &result, &m_openError);
    }
    // An earlier attempt may have left a message that no longer applies once a later one worked.
    if (result == StoreResult::Ok)
        m_openError.clear();
    // The path is recorded whatever the result.
    if (m_settings)
        m_settings->setLastOpenedDatabase(m_path);
    return result;
}

void NoteDatabase::close()
{
    if (m_store)
        m_store->close();
    m_store.reset();
}

int NoteDatabase::get(const QString &key)
{
    if (!m_store)
        return int(StoreResult::Failed);
    // The store's result is returned as an int. The buffer changes only when a row was found.
    return int(m_store->get(key, m_record));
}

StoreResult NoteDatabase::put(const QString &key)
{
    return put(key, m_record);
}

StoreResult NoteDatabase::put(const QString &key, const NoteRecord &record)
{
    if (!m_store)
        return StoreResult::Failed;
    const StoreResult result = m_store->put(key, record);
    if (result != StoreResult::Ok)
        return result;
    // A flush follows only a successful put, so a failed put returns its own result.
    return m_store->flush();
}

StoreResult NoteDatabase::remove(const QString &key)
{
    return m_store ? m_store->remove(key) : StoreResult::Failed;
}

StoreResult NoteDatabase::flush()
{
    return m_store ? m_store->flush() : StoreResult::Failed;
}

bool NoteDatabase::keyInUse(const QString &key) const
{
    return m_store && m_store->contains(key);
}

QString NoteDatabase::newNoteKey(const QDateTime &now, const QLocale &locale)
{
    // Time is cut to whole seconds, then pushed past the last key this object made. With the last
    // key at 10:00:05 and now at 10:00:05.300, 10:00:06 is used; if that key is taken, 10:00:07 is
    // tried, and so on.
    QDateTime when = now;
    when.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    if (m_lastNoteKeyTime.isValid() && when <= m_lastNoteKeyTime)
        when = m_lastNoteKeyTime.addSecs(1);
    QString key = dateSerialKey(when, locale);
    // At most 100000 further seconds are tried.
    for (int guard = 0; keyInUse(key) && guard < 100000; ++guard) {
        when = when.addSecs(1);
        key = dateSerialKey(when, locale);
    }
    // Remembered even before the note is stored, so a second call in the same second still moves
    // on.
    m_lastNoteKeyTime = when;
    return key;
}

QString NoteDatabase::newSectionKey(QString *error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString key = leafwise::newSectionKey(error);
        // An empty key from the generator means it failed; its error is passed on as it set it.
        if (key.isEmpty())
            return {};
        // A key counts as free only when both the key and the tree key derived from it are unused.
        if (!keyInUse(key) && !keyInUse(RecordKeys::treeKey(key)))
            return key;
    }
    if (error)
        *error = QStringLiteral("no unused section key");
    return {};
}

QString NoteDatabase::newUniqueKey()
{
    // A new key is drawn while the current one is taken, at most 1000 more times.
    QString key = newkey();
    for (int attempt = 0; keyInUse(key) && attempt < 1000; ++attempt)
        key = newkey();
    return key;
}

QString databasePropertiesText(const QString &path)
{
    // The last four characters of the path are cut off, so "Notes.isd" shows as "Notes".
    return QStringLiteral("Current 'Leafwise Database' is stored within two files named ... \n\n%1\n\n"
                          "... with the extensions .ISD and .ISM")
        .arg(path.left(path.size() - 4));
}

} // namespace leafwise
