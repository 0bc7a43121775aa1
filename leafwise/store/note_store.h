#pragma once

#include "leafwise/store/note_record.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace leafwise {

// Result codes of the store. The program relies on 0 (done / found),
// 3 (the file set cannot be opened this way: retry with mode 1) and 13 (the
// file set does not exist); the others name the remaining failures.
enum class StoreResult : int {
    Ok = 0,
    Retry = 3,
    NotFound = 4,
    BadKey = 5,
    NotOurs = 12,
    Missing = 13,
    Failed = 20,
};

// The two files of one note database: the records (".ISD", an SQLite
// database) and the descriptor (".ISM", a short text naming the format and
// the creation parameters). The descriptor's extension follows the letter
// case of the records file's.
struct StoreFiles {
    QString base; // path without the extension
    QString dataPath; // records
    QString descriptorPath; // descriptor

    static StoreFiles forPath(const QString &path);
};

// Creation parameters, kept in the descriptor: the longest key in bytes,
// the page size of the records file, the duplicate-key flag (0, no
// duplicates) and the number of keys, plus the record descriptor with one
// "$" per text field.
struct StoreCreateParams {
    int maxKeyLength = 125;
    int pageSize = 8192;
    int duplicates = 0;
    int keyCount = 1;
    QString recordDescriptor = QStringLiteral("x60$$$$$$$$$$$");
};

enum class StoreOpenMode : int {
    ReadOnly = 1,
    ReadWrite = 3,
};

// How far a put is secured before it returns. Process: written into the
// records file, in the operating system's hands, so a crash or kill of the
// program loses nothing; a power loss or system crash may lose recent puts
// but the journal is synced at its critical moments, so the file stays whole. Disk: also synced to the disk before it
// returns, at the cost of disk flushes per put (tens of milliseconds on slow disks).
enum class SyncMode { Process, Disk };

// A keyed store of note records: exact-key get, insert-or-replace put,
// delete, flush and close. Texts are stored as UTF-8, the 8-bit encoding of
// this system. Each put also keeps a plain-text copy of an RTF body up to
// date, so searching never has to parse RTF.
class NoteStore {
public:
    ~NoteStore();
    NoteStore(const NoteStore &) = delete;
    NoteStore &operator=(const NoteStore &) = delete;

    // Creates an empty file set. An existing records file is never
    // overwritten (Failed); a descriptor that is not ours is left alone
    // (NotOurs), a stale one of ours is replaced.
    static StoreResult create(const QString &path, const StoreCreateParams &params = {}, QString *error = nullptr);
    // Opens an existing file set; nullptr with the reason in `result`.
    static std::unique_ptr<NoteStore> open(const QString &path, StoreOpenMode mode, StoreResult *result,
                                           QString *error = nullptr, SyncMode sync = SyncMode::Process);

    const StoreFiles &files() const { return m_files; }
    bool isReadOnly() const { return m_readOnly; }
    const StoreCreateParams &params() const { return m_params; }

    StoreResult get(const QString &key, NoteRecord &record) const;
    bool contains(const QString &key) const;
    StoreResult put(const QString &key, const NoteRecord &record);
    StoreResult remove(const QString &key);
    // Puts are in the records file as they return (see SyncMode), so after
    // a flush the ".ISD"/".ISM" pair alone holds every note.
    StoreResult flush();
    void close();

    // The displayed text of a record's body (the body itself when it is not
    // RTF); nullopt when there is no such record.
    std::optional<QString> plainText(const QString &key) const;
    // Every record's plain text, in key order; returns false to stop early.
    void forEachPlainText(const std::function<bool(const QString &key, const QString &text)> &visit) const;
    // Every record in key order.
    void forEachRecord(const std::function<bool(const QString &key, const NoteRecord &record)> &visit) const;
    // Every record without its Body and Links (left empty), for readers of
    // titles, index values and dates that need no note text.
    void forEachRecordHeading(const std::function<bool(const QString &key, const NoteRecord &record)> &visit) const;
    QStringList keys() const;
    // Keys of the records whose KindTag is exactly `kindTag` (the second key
    // of the store), in key order.
    QStringList keysWithKindTag(const QString &kindTag) const;
    qsizetype count() const;

    // Many puts as one unit, for bulk loading: the puts inside are secured
    // together when the batch is committed (or dropped when it is not).
    class Batch {
    public:
        explicit Batch(NoteStore &store);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        StoreResult commit();

    private:
        NoteStore &m_store;
        bool m_open = false;
    };

    QString lastError() const { return m_lastError; }

private:
    NoteStore() = default;
    // The steps of open() once the two files passed their first look.
    StoreResult openRecords(bool writable, bool descriptorMissing, SyncMode sync, QString &why);
    bool connectTo(const QByteArray &name, int flags);
    StoreResult readFormat(int flags, QString &why);
    StoreResult setUpJournal(SyncMode sync, QString &why);
    bool prepareStatements();
    bool exec(const char *sql);
    QString pragmaText(const char *sql);
    sqlite3_stmt *prepare(const char *sql) const;
    StoreResult fail(const char *what) const;

    sqlite3 *m_db = nullptr;
    StoreFiles m_files;
    StoreCreateParams m_params;
    bool m_readOnly = false;
    bool m_inBatch = false;
    mutable QString m_lastError;

    sqlite3_stmt *m_get = nullptr;
    sqlite3_stmt *m_exists = nullptr;
    sqlite3_stmt *m_put = nullptr;
    sqlite3_stmt *m_putText = nullptr;
    sqlite3_stmt *m_delete = nullptr;
    sqlite3_stmt *m_deleteText = nullptr;
    sqlite3_stmt *m_plain = nullptr;
    sqlite3_stmt *m_begin = nullptr;
    sqlite3_stmt *m_commit = nullptr;
    sqlite3_stmt *m_rollback = nullptr;
};

} // namespace leafwise
