#include "leafwise/store/note_store.h"

#include "leafwise/store/rtf_plain_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sqlite3.h>

#include <array>

namespace leafwise {

namespace {

const char kDescriptorMagic[] = "Leafwise note store";
const char kFormatName[] = "leafwise-notes";
const int kFormatVersion = 1;

const char *const kSchema =
    "CREATE TABLE meta(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE records(key TEXT PRIMARY KEY NOT NULL, kindtag TEXT, title TEXT,"
    " body TEXT, links TEXT, indexvalue TEXT, createdon TEXT, modifiedon TEXT,"
    " duedate TEXT, reserved1 TEXT, reserved2 TEXT, reserved3 TEXT);"
    "CREATE INDEX records_kindtag ON records(kindtag, key);"
    "CREATE TABLE plaintext(key TEXT PRIMARY KEY NOT NULL, text TEXT NOT NULL);";

QString sqliteMessage(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

QString columnText(sqlite3_stmt *st, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(st, column)) : QString();
}

void bindText(sqlite3_stmt *st, int index, const QByteArray &utf8)
{
    sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
}

// Resets the statement when the scope ends, so it never holds a read lock.
struct StatementScope {
    sqlite3_stmt *st;
    ~StatementScope()
    {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

QString descriptorText(const StoreCreateParams &p)
{
    return QStringLiteral("%1\nformat: %2\nrecord: %3\nparameters: %4 %5 %6 %7\n")
        .arg(QLatin1String(kDescriptorMagic))
        .arg(kFormatVersion)
        .arg(p.recordDescriptor)
        .arg(p.maxKeyLength)
        .arg(p.pageSize)
        .arg(p.duplicates)
        .arg(p.keyCount);
}

bool writeDescriptor(const QString &path, const StoreCreateParams &params, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.write(descriptorText(params).toUtf8());
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

enum class DescriptorState { Absent, Ours, Foreign };

DescriptorState descriptorState(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return DescriptorState::Absent;
    if (!file.open(QIODevice::ReadOnly))
        return DescriptorState::Foreign;
    const QByteArray first = file.readLine(128).trimmed();
    return first == kDescriptorMagic ? DescriptorState::Ours : DescriptorState::Foreign;
}

void removeWalCompanions(const QString &dataPath)
{
    QFile::remove(dataPath + "-wal");
    QFile::remove(dataPath + "-shm");
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

StoreFiles StoreFiles::forPath(const QString &path)
{
    StoreFiles f;
    if (path.size() > 4 && path.right(4).compare(".isd", Qt::CaseInsensitive) == 0) {
        f.base = path.left(path.size() - 4);
        f.dataPath = path;
        QString ext = path.right(4);
        ext[3] = ext[3] == 'd' ? 'm' : 'M';
        f.descriptorPath = f.base + ext;
    } else {
        f.base = path;
        f.dataPath = path + ".ISD";
        f.descriptorPath = path + ".ISM";
    }
    return f;
}

StoreResult NoteStore::create(const QString &path, const StoreCreateParams &params, QString *error)
{
    const StoreFiles files = StoreFiles::forPath(path);
    if (QFileInfo::exists(files.dataPath)) {
        setError(error, QStringLiteral("%1 already exists").arg(files.dataPath));
        return StoreResult::Failed;
    }
    if (descriptorState(files.descriptorPath) == DescriptorState::Foreign) {
        setError(error, QStringLiteral("%1 is not a note database descriptor").arg(files.descriptorPath));
        return StoreResult::NotOurs;
    }
    // A log left behind by an earlier file of this name would be replayed
    // into the new one.
    removeWalCompanions(files.dataPath);

    sqlite3 *db = nullptr;
    const QByteArray native = QFile::encodeName(files.dataPath);
    int rc = sqlite3_open_v2(native.constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failed = [&](const QString &why) {
        setError(error, why);
        sqlite3_close(db);
        QFile::remove(files.dataPath);
        removeWalCompanions(files.dataPath);
        return StoreResult::Failed;
    };
    if (rc != SQLITE_OK)
        return failed(sqliteMessage(db));
    const QByteArray setup = QStringLiteral(
        "PRAGMA page_size=%1; PRAGMA journal_mode=WAL; BEGIN; %2"
        "INSERT INTO meta VALUES('format','%3'),('version','%4'),('record','%5'),"
        "('maxkeylength','%6'),('pagesize','%7'),('duplicates','%8'),('keycount','%9');"
        "COMMIT;")
        .arg(params.pageSize)
        .arg(QLatin1String(kSchema))
        .arg(QLatin1String(kFormatName))
        .arg(kFormatVersion)
        .arg(QString(params.recordDescriptor).replace('\'', "''"))
        .arg(params.maxKeyLength)
        .arg(params.pageSize)
        .arg(params.duplicates)
        .arg(params.keyCount)
        .toUtf8();
    char *message = nullptr;
    rc = sqlite3_exec(db, setup.constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString why = QString::fromUtf8(message ? message : "cannot create");
        sqlite3_free(message);
        return failed(why);
    }
    sqlite3_close(db);
    QString descriptorError;
    if (!writeDescriptor(files.descriptorPath, params, &descriptorError)) {
        QFile::remove(files.dataPath);
        removeWalCompanions(files.dataPath);
        setError(error, descriptorError);
        return StoreResult::Failed;
    }
    return StoreResult::Ok;
}

std::unique_ptr<NoteStore> NoteStore::open(const QString &path, StoreOpenMode mode, StoreResult *result,
                                           QString *error, SyncMode sync)
{
    auto report = [&](StoreResult r, const QString &why) {
        if (result)
            *result = r;
        setError(error, why);
        return std::unique_ptr<NoteStore>();
    };
    const StoreFiles files = StoreFiles::forPath(path);
    const QFileInfo dataInfo(files.dataPath);
    if (!dataInfo.exists())
        return report(StoreResult::Missing, QStringLiteral("%1 does not exist").arg(files.dataPath));
    if (!dataInfo.isFile())
        return report(StoreResult::NotOurs, QStringLiteral("%1 is not a file").arg(files.dataPath));
    const DescriptorState descriptor = descriptorState(files.descriptorPath);
    if (descriptor == DescriptorState::Foreign)
        return report(StoreResult::NotOurs,
                      QStringLiteral("%1 is not a note database descriptor").arg(files.descriptorPath));
    const bool writable = dataInfo.isWritable() && QFileInfo(dataInfo.absolutePath()).isWritable()
        && (descriptor == DescriptorState::Ours ? QFileInfo(files.descriptorPath).isWritable() : true);
    if (mode == StoreOpenMode::ReadWrite && !writable)
        return report(StoreResult::Retry, QStringLiteral("%1 cannot be written").arg(files.dataPath));

    std::unique_ptr<NoteStore> store(new NoteStore());
    store->m_files = files;
    store->m_readOnly = mode == StoreOpenMode::ReadOnly;
    const QByteArray native = QFile::encodeName(files.dataPath);
    // A reader of files it could write still opens them for writing, so
    // that closing cleans up the log files as a writer's close does; puts
    // stay refused.
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(native.constData(), &store->m_db, flags, nullptr) != SQLITE_OK)
        return report(StoreResult::Failed, sqliteMessage(store->m_db));
    sqlite3_extended_result_codes(store->m_db, 1);
    sqlite3_busy_timeout(store->m_db, 5000);

    // Our records file names its format in its meta table; anything else
    // (another database, a damaged or foreign file) is refused untouched.
    sqlite3_stmt *meta = nullptr;
    if (sqlite3_prepare_v2(store->m_db, "SELECT name, value FROM meta", -1, &meta, nullptr) != SQLITE_OK) {
        const int code = sqlite3_errcode(store->m_db) & 0xff;
        const QString why = sqliteMessage(store->m_db);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            return report(StoreResult::Retry, why);
        return report(StoreResult::NotOurs, QStringLiteral("%1 is not a note database (%2)").arg(files.dataPath, why));
    }
    QString format;
    int version = 0;
    int rc;
    while ((rc = sqlite3_step(meta)) == SQLITE_ROW) {
        const QString name = columnText(meta, 0);
        const QString value = columnText(meta, 1);
        if (name == "format")
            format = value;
        else if (name == "version")
            version = value.toInt();
        else if (name == "record")
            store->m_params.recordDescriptor = value;
        else if (name == "maxkeylength")
            store->m_params.maxKeyLength = value.toInt();
        else if (name == "pagesize")
            store->m_params.pageSize = value.toInt();
        else if (name == "duplicates")
            store->m_params.duplicates = value.toInt();
        else if (name == "keycount")
            store->m_params.keyCount = value.toInt();
    }
    sqlite3_finalize(meta);
    if (rc != SQLITE_DONE)
        return report(StoreResult::NotOurs, QStringLiteral("%1 is damaged (%2)").arg(files.dataPath, sqliteMessage(store->m_db)));
    if (format != kFormatName || version != kFormatVersion)
        return report(StoreResult::NotOurs, QStringLiteral("%1 is not a note database").arg(files.dataPath));
    if (store->m_params.maxKeyLength <= 0)
        store->m_params.maxKeyLength = StoreCreateParams().maxKeyLength;

    if (descriptor == DescriptorState::Absent && !store->m_readOnly) {
        QString why;
        if (!writeDescriptor(files.descriptorPath, store->m_params, &why))
            return report(StoreResult::Failed, why);
    }
    // Reads go through a memory map instead of a system call per page.
    store->exec("PRAGMA mmap_size=1073741824;");
    if (!store->m_readOnly) {
        const char *pragmas = sync == SyncMode::Disk ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                                                     : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
        if (!store->exec(pragmas)) {
            const int code = sqlite3_errcode(store->m_db) & 0xff;
            return report(code == SQLITE_BUSY ? StoreResult::Retry : StoreResult::Failed, store->m_lastError);
        }
    }

    store->m_get = store->prepare(
        "SELECT kindtag, title, body, links, indexvalue, createdon, modifiedon, duedate,"
        " reserved1, reserved2, reserved3 FROM records WHERE key = ?1");
    store->m_exists = store->prepare("SELECT 1 FROM records WHERE key = ?1");
    store->m_plain = store->prepare("SELECT text FROM plaintext WHERE key = ?1");
    if (!store->m_readOnly) {
        store->m_put = store->prepare(
            "INSERT OR REPLACE INTO records(key, kindtag, title, body, links, indexvalue, createdon,"
            " modifiedon, duedate, reserved1, reserved2, reserved3)"
            " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
        store->m_putText = store->prepare("INSERT OR REPLACE INTO plaintext(key, text) VALUES(?1, ?2)");
        store->m_delete = store->prepare("DELETE FROM records WHERE key = ?1");
        store->m_deleteText = store->prepare("DELETE FROM plaintext WHERE key = ?1");
        store->m_begin = store->prepare("BEGIN IMMEDIATE");
        store->m_commit = store->prepare("COMMIT");
        store->m_rollback = store->prepare("ROLLBACK");
    }
    const bool prepared = store->m_get && store->m_exists && store->m_plain
        && (store->m_readOnly
            || (store->m_put && store->m_putText && store->m_delete && store->m_deleteText && store->m_begin
                && store->m_commit && store->m_rollback));
    if (!prepared)
        return report(StoreResult::NotOurs, QStringLiteral("%1 is damaged (%2)").arg(files.dataPath, store->m_lastError));
    if (result)
        *result = StoreResult::Ok;
    return store;
}

NoteStore::~NoteStore()
{
    close();
}

void NoteStore::close()
{
    if (!m_db)
        return;
    if (m_inBatch) {
        sqlite3_step(m_rollback);
        sqlite3_reset(m_rollback);
        m_inBatch = false;
    }
    for (sqlite3_stmt **st : {&m_get, &m_exists, &m_put, &m_putText, &m_delete, &m_deleteText, &m_plain,
                              &m_begin, &m_commit, &m_rollback}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool NoteStore::exec(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    m_lastError = QString::fromUtf8(message ? message : "failed");
    sqlite3_free(message);
    return false;
}

sqlite3_stmt *NoteStore::prepare(const char *sql) const
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        m_lastError = sqliteMessage(m_db);
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

StoreResult NoteStore::fail(const char *what) const
{
    m_lastError = QStringLiteral("%1: %2").arg(QLatin1String(what), sqliteMessage(m_db));
    return StoreResult::Failed;
}

StoreResult NoteStore::get(const QString &key, NoteRecord &record) const
{
    if (!m_db)
        return StoreResult::Failed;
    const QByteArray k = key.toUtf8();
    StatementScope scope{m_get};
    bindText(m_get, 1, k);
    const int rc = sqlite3_step(m_get);
    if (rc == SQLITE_DONE)
        return StoreResult::NotFound;
    if (rc != SQLITE_ROW)
        return fail("get");
    auto fields = record.fields();
    for (int i = 0; i < NoteRecord::kFieldCount; ++i)
        *fields[size_t(i)] = columnText(m_get, i);
    return StoreResult::Ok;
}

bool NoteStore::contains(const QString &key) const
{
    if (!m_db)
        return false;
    const QByteArray k = key.toUtf8();
    StatementScope scope{m_exists};
    bindText(m_exists, 1, k);
    return sqlite3_step(m_exists) == SQLITE_ROW;
}

StoreResult NoteStore::put(const QString &key, const NoteRecord &record)
{
    if (!m_db || m_readOnly) {
        m_lastError = QStringLiteral("the database is not open for writing");
        return StoreResult::Failed;
    }
    const QByteArray k = key.toUtf8();
    if (k.isEmpty() || k.size() > m_params.maxKeyLength) {
        m_lastError = QStringLiteral("key of %1 bytes; keys hold 1 to %2").arg(k.size()).arg(m_params.maxKeyLength);
        return StoreResult::BadKey;
    }
    std::array<QByteArray, NoteRecord::kFieldCount> values;
    const auto fields = record.fields();
    for (int i = 0; i < NoteRecord::kFieldCount; ++i)
        values[size_t(i)] = fields[size_t(i)]->toUtf8();
    const QByteArray plain = rtfToPlainText(record.body).toUtf8();

    const bool ownTransaction = !m_inBatch;
    if (ownTransaction) {
        const int rc = sqlite3_step(m_begin);
        sqlite3_reset(m_begin);
        if (rc != SQLITE_DONE)
            return fail("put");
    }
    bool ok;
    {
        StatementScope scope{m_put};
        bindText(m_put, 1, k);
        for (int i = 0; i < NoteRecord::kFieldCount; ++i)
            bindText(m_put, i + 2, values[size_t(i)]);
        ok = sqlite3_step(m_put) == SQLITE_DONE;
    }
    if (ok) {
        StatementScope scope{m_putText};
        bindText(m_putText, 1, k);
        bindText(m_putText, 2, plain);
        ok = sqlite3_step(m_putText) == SQLITE_DONE;
    }
    if (!ok) {
        const StoreResult r = fail("put");
        if (ownTransaction) {
            sqlite3_step(m_rollback);
            sqlite3_reset(m_rollback);
        }
        return r;
    }
    if (ownTransaction) {
        const int rc = sqlite3_step(m_commit);
        sqlite3_reset(m_commit);
        if (rc != SQLITE_DONE) {
            const StoreResult r = fail("put");
            sqlite3_step(m_rollback);
            sqlite3_reset(m_rollback);
            return r;
        }
    }
    return StoreResult::Ok;
}

StoreResult NoteStore::remove(const QString &key)
{
    if (!m_db || m_readOnly)
        return StoreResult::Failed;
    const QByteArray k = key.toUtf8();
    const bool ownTransaction = !m_inBatch;
    if (ownTransaction) {
        const int rc = sqlite3_step(m_begin);
        sqlite3_reset(m_begin);
        if (rc != SQLITE_DONE)
            return fail("delete");
    }
    bool ok;
    int changed = 0;
    {
        StatementScope scope{m_delete};
        bindText(m_delete, 1, k);
        ok = sqlite3_step(m_delete) == SQLITE_DONE;
        changed = sqlite3_changes(m_db);
    }
    if (ok) {
        StatementScope scope{m_deleteText};
        bindText(m_deleteText, 1, k);
        ok = sqlite3_step(m_deleteText) == SQLITE_DONE;
    }
    if (ownTransaction) {
        sqlite3_stmt *end = ok ? m_commit : m_rollback;
        ok = sqlite3_step(end) == SQLITE_DONE && ok;
        sqlite3_reset(end);
    }
    if (!ok)
        return fail("delete");
    return changed ? StoreResult::Ok : StoreResult::NotFound;
}

StoreResult NoteStore::flush()
{
    // Every put is committed to the write-ahead log before it returns, which
    // is what survives a crash; folding the log into the records file is
    // left to the automatic checkpoints and to close, where it costs nothing
    // per put.
    if (!m_db)
        return StoreResult::Failed;
    return StoreResult::Ok;
}

std::optional<QString> NoteStore::plainText(const QString &key) const
{
    if (!m_db)
        return std::nullopt;
    const QByteArray k = key.toUtf8();
    StatementScope scope{m_plain};
    bindText(m_plain, 1, k);
    if (sqlite3_step(m_plain) != SQLITE_ROW)
        return std::nullopt;
    return columnText(m_plain, 0);
}

void NoteStore::forEachPlainText(const std::function<bool(const QString &, const QString &)> &visit) const
{
    if (!m_db)
        return;
    sqlite3_stmt *st = prepare("SELECT key, text FROM plaintext");
    if (!st)
        return;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (!visit(columnText(st, 0), columnText(st, 1)))
            break;
    }
    sqlite3_finalize(st);
}

void NoteStore::forEachRecord(const std::function<bool(const QString &, const NoteRecord &)> &visit) const
{
    if (!m_db)
        return;
    sqlite3_stmt *st = prepare(
        "SELECT key, kindtag, title, body, links, indexvalue, createdon, modifiedon, duedate,"
        " reserved1, reserved2, reserved3 FROM records ORDER BY key");
    if (!st)
        return;
    NoteRecord record;
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto fields = record.fields();
        for (int i = 0; i < NoteRecord::kFieldCount; ++i)
            *fields[size_t(i)] = columnText(st, i + 1);
        if (!visit(columnText(st, 0), record))
            break;
    }
    sqlite3_finalize(st);
}

QStringList NoteStore::keys() const
{
    QStringList out;
    if (!m_db)
        return out;
    sqlite3_stmt *st = prepare("SELECT key FROM records ORDER BY key");
    while (st && sqlite3_step(st) == SQLITE_ROW)
        out << columnText(st, 0);
    sqlite3_finalize(st);
    return out;
}

QStringList NoteStore::keysWithKindTag(const QString &kindTag) const
{
    QStringList out;
    if (!m_db)
        return out;
    sqlite3_stmt *st = prepare("SELECT key FROM records WHERE kindtag = ?1 ORDER BY key");
    if (!st)
        return out;
    const QByteArray tag = kindTag.toUtf8();
    bindText(st, 1, tag);
    while (sqlite3_step(st) == SQLITE_ROW)
        out << columnText(st, 0);
    sqlite3_finalize(st);
    return out;
}

qsizetype NoteStore::count() const
{
    if (!m_db)
        return 0;
    sqlite3_stmt *st = prepare("SELECT count(*) FROM records");
    qsizetype n = 0;
    if (st && sqlite3_step(st) == SQLITE_ROW)
        n = qsizetype(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return n;
}

NoteStore::Batch::Batch(NoteStore &store) : m_store(store)
{
    if (store.m_db && !store.m_readOnly && !store.m_inBatch) {
        const int rc = sqlite3_step(store.m_begin);
        sqlite3_reset(store.m_begin);
        m_open = rc == SQLITE_DONE;
        store.m_inBatch = m_open;
    }
}

NoteStore::Batch::~Batch()
{
    if (m_open && m_store.m_db) {
        sqlite3_step(m_store.m_rollback);
        sqlite3_reset(m_store.m_rollback);
        m_store.m_inBatch = false;
    }
}

StoreResult NoteStore::Batch::commit()
{
    if (!m_open || !m_store.m_db)
        return StoreResult::Failed;
    const int rc = sqlite3_step(m_store.m_commit);
    sqlite3_reset(m_store.m_commit);
    if (rc != SQLITE_DONE)
        return m_store.fail("commit");
    m_open = false;
    m_store.m_inBatch = false;
    return StoreResult::Ok;
}

} // namespace leafwise
