/*
 * Keeps notes in a pair of files: an SQLite records file and a small text descriptor whose first
 * line marks the pair as this program's own. open first looks at both files without changing them,
 * so anything foreign, odd or absent is refused or reported with a StoreResult. openRecords then
 * connects, checks the format row in the meta table, restores a missing descriptor, sets up the
 * journal and prepares the statements used for the rest of the store's life. Each put writes the
 * record row and a plain-text copy of its body in one transaction. A Batch groups many puts into a
 * single transaction through the shared m_inBatch flag, and an uncommitted Batch is rolled back.
 */
#include "leafwise/store/note_store.h"

#include "leafwise/store/rtf_plain_text.h"
#include "platform/core/durable_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace leafwise {

namespace {

// descriptorState compares the trimmed first line of a descriptor with this text.
const char kDescriptorMagic[] = "Leafwise note store";
// The format name and version are stored in the meta table; readFormat refuses a file with any
// other pair.
const char kFormatName[] = "leafwise-notes";
const int kFormatVersion = 1;

// The plaintext table keeps the plain text of each record's body under the same key, written by
// put and deleted by remove. The kindtag index holds keys in order, which serves keysWithKindTag's
// ORDER BY.
const char *const kSchema = "CREATE TABLE meta(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
                            "CREATE TABLE records(key TEXT PRIMARY KEY NOT NULL, kindtag TEXT, title TEXT,"
                            " body TEXT, links TEXT, indexvalue TEXT, createdon TEXT, modifiedon TEXT,"
                            " duedate TEXT, reserved1 TEXT, reserved2 TEXT, reserved3 TEXT);"
                            "CREATE INDEX records_kindtag ON records(kindtag, key);"
                            "CREATE TABLE plaintext(key TEXT PRIMARY KEY NOT NULL, text TEXT NOT NULL);";

QString sqliteMessage(sqlite3 *db)
{
    // sqlite3_open_v2 leaves the handle null only when it could not allocate one, hence this text.
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

QString columnText(sqlite3_stmt *st, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    // SQL NULL gives a null pointer and so a null QString. The byte count is passed, so the text
    // is not cut at an embedded zero.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(st, column)) : QString();
}

void bindText(sqlite3_stmt *st, int index, const QByteArray &utf8)
{
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying them. The QByteArray must
    // therefore live until the statement is reset, which is why callers declare the key bytes
    // before the StatementScope: the scope is destroyed first.
    sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
}

// Resets the statement when the scope ends, so it never holds a read lock.
struct StatementScope {
    sqlite3_stmt *st;
    ~StatementScope()
    {
        // Resetting ends the statement's read, and clearing drops the pointers to the caller's
        // bytes.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

QString descriptorText(const StoreCreateParams &p)
{
    // The magic line, then the format version, the record descriptor and the four numeric creation
    // parameters.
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
    const platform::DurableFile::Result written = platform::DurableFile().write(path, descriptorText(params).toUtf8());
    // Only the error text of the write is taken over.
    if (!written.ok && error)
        *error = written.error;
    return written.ok;
}

enum class FileKind { Absent, Regular, Other };

// A FIFO or device in place of one of our files would block an open or
// read without end; such names are told apart before anything opens them.
FileKind fileKind(const QString &path)
{
    // stat follows symbolic links, so a link to a regular file counts as Regular.
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // Any other failure (no permission) is left to the open to report.
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Absent : FileKind::Regular;
    }
    // Directories, FIFOs and devices all count as Other.
    return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}

enum class DescriptorState { Absent, Ours, Foreign, NotRegular };

// Absent, NotRegular or Foreign answers come from the checks alone; Ours needs the first line to
// match the magic text.
DescriptorState descriptorState(const QString &path)
{
    switch (fileKind(path)) {
    case FileKind::Absent:
        return DescriptorState::Absent;
    case FileKind::Other:
        return DescriptorState::NotRegular;
    case FileKind::Regular:
        break;
    }
    // Non-blocking, and checked again once open, in case the name was
    // swapped for a FIFO since the look above.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // A descriptor that exists but cannot be opened (no permission, say) is treated as foreign and
    // refused.
    if (fd < 0)
        return DescriptorState::Foreign;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return DescriptorState::NotRegular;
    }
    char buffer[128];
    ssize_t got = 0;
    // Reads at most 128 bytes, retrying after a signal and stopping at end of file or on an error.
    while (got < ssize_t(sizeof buffer)) {
        const ssize_t n = ::read(fd, buffer + got, sizeof buffer - size_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    const QByteArray head(buffer, got);
    // The first line is taken up to the first newline, or the whole head when it has none, and
    // trimmed. So "Leafwise note store\r\nformat: 1" still matches.
    const QByteArray first = head.left(head.indexOf('\n') < 0 ? head.size() : head.indexOf('\n')).trimmed();
    return first == kDescriptorMagic ? DescriptorState::Ours : DescriptorState::Foreign;
}

QString notRegularMessage(const QString &path)
{
    return QStringLiteral("%1 is not a regular file").arg(path);
}

// True when the records file's header says it was left in write-ahead-log
// mode (as earlier versions of the store made them).
bool inWriteAheadLogMode(const QString &dataPath)
{
    QFile file(dataPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    // Bytes 18 and 19 of an SQLite header are the write and read format versions, and 2 in both
    // means write-ahead-log mode.
    return header.size() == 20 && header.startsWith("SQLite format 3") && header[18] == 2 && header[19] == 2;
}

void removeWalCompanions(const QString &dataPath)
{
    // The log and shared-memory files sit beside the records file under these suffixes.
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
    // Only a ".isd" ending in any case counts, and only when something comes before it. The
    // descriptor's last letter follows the case of the "d": "Notes.isd" gives "Notes.ism",
    // "Notes.ISD" gives "Notes.ISM", and a bare "Notes" gives "Notes.ISD" and "Notes.ISM".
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

// Creation never overwrites a records file. A descriptor may already be there only if it is ours;
// it is then rewritten. The records file is finished and closed before the descriptor is written,
// and any failure deletes the records file again.
StoreResult NoteStore::create(const QString &path, const StoreCreateParams &params, QString *error)
{
    const StoreFiles files = StoreFiles::forPath(path);
    if (QFileInfo::exists(files.dataPath)) {
        setError(error, QStringLiteral("%1 already exists").arg(files.dataPath));
        return StoreResult::Failed;
    }
    const DescriptorState descriptor = descriptorState(files.descriptorPath);
    if (descriptor == DescriptorState::NotRegular) {
        setError(error, notRegularMessage(files.descriptorPath));
        return StoreResult::NotOurs;
    }
    if (descriptor == DescriptorState::Foreign) {
        setError(error, QStringLiteral("%1 is not a note database descriptor").arg(files.descriptorPath));
        return StoreResult::NotOurs;
    }
    // A log left behind by an earlier file of this name would be replayed
    // into the new one.
    removeWalCompanions(files.dataPath);

    sqlite3 *db = nullptr;
    const QByteArray native = QFile::encodeName(files.dataPath);
    int rc = sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // On any failure the half-made records file and its companions are removed, so a later create
    // starts from nothing.
    auto failed = [&](const QString &why) {
        setError(error, why);
        sqlite3_close(db);
        QFile::remove(files.dataPath);
        removeWalCompanions(files.dataPath);
        return StoreResult::Failed;
    };
    if (rc != SQLITE_OK)
        return failed(sqliteMessage(db));
    // The page size comes before BEGIN because SQLite applies it only before the file's first
    // table exists. Single quotes in the record descriptor are doubled to keep the SQL literal
    // whole: "it's" becomes 'it''s'.
    const QByteArray setup =
        QStringLiteral("PRAGMA page_size=%1; BEGIN; %2"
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
    // Closed before the descriptor is written, so the records file is complete on disk by the time
    // the pair looks ours.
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

namespace {

// What the look at the two files before opening found: whether they may be
// opened as asked, and how.
struct FileSetCheck {
    // Ok means open may go ahead, and `why` holds the reason for any other result.
    StoreResult result = StoreResult::Ok;
    QString why;
    // Tells openRecords to write a fresh descriptor.
    bool descriptorMissing = false;
    // Chooses whether the connection is opened for writing.
    bool writable = false;
};

// The checks run in order: the records file must exist (Missing is what makes NoteDatabase create
// the set) and be a regular file. The descriptor must be absent or ours. For a read-write open,
// the records file, its folder (where the rollback journal is made) and any existing descriptor
// must all be writable, or the answer is Retry.
FileSetCheck checkFileSet(const StoreFiles &files, StoreOpenMode mode)
{
    FileSetCheck check;
    auto refuse = [&check](StoreResult r, const QString &why) {
        check.result = r;
        check.why = why;
        return check;
    };
    switch (fileKind(files.dataPath)) {
    case FileKind::Absent:
        return refuse(StoreResult::Missing, QStringLiteral("%1 does not exist").arg(files.dataPath));
    case FileKind::Other:
        return refuse(StoreResult::NotOurs, notRegularMessage(files.dataPath));
    case FileKind::Regular:
        break;
    }
    const DescriptorState descriptor = descriptorState(files.descriptorPath);
    if (descriptor == DescriptorState::NotRegular)
        return refuse(StoreResult::NotOurs, notRegularMessage(files.descriptorPath));
    if (descriptor == DescriptorState::Foreign)
        return refuse(StoreResult::NotOurs,
                      QStringLiteral("%1 is not a note database descriptor").arg(files.descriptorPath));
    const QFileInfo dataInfo(files.dataPath);
    check.descriptorMissing = descriptor == DescriptorState::Absent;
    check.writable = dataInfo.isWritable() && QFileInfo(dataInfo.absolutePath()).isWritable() &&
        (check.descriptorMissing || QFileInfo(files.descriptorPath).isWritable());
    if (mode == StoreOpenMode::ReadWrite && !check.writable)
        return refuse(StoreResult::Retry, QStringLiteral("%1 cannot be written").arg(files.dataPath));
    return check;
}

} // namespace

// Returns null, with `why` in `error`, for any result other than Ok. `result` is set in every case
// when it is given.
std::unique_ptr<NoteStore> NoteStore::open(const QString &path, StoreOpenMode mode, StoreResult *result, QString *error,
                                           SyncMode sync)
{
    const StoreFiles files = StoreFiles::forPath(path);
    const FileSetCheck check = checkFileSet(files, mode);
    StoreResult opened = check.result;
    QString why = check.why;
    std::unique_ptr<NoteStore> store;
    if (opened == StoreResult::Ok) {
        store.reset(new NoteStore());
        store->m_files = files;
        // Read-only comes from the mode asked for, not from writability, so a read-only open of
        // writable files still connects for writing and still refuses puts.
        store->m_readOnly = mode == StoreOpenMode::ReadOnly;
        opened = store->openRecords(check.writable, check.descriptorMissing, sync, why);
    }
    if (result)
        *result = opened;
    if (opened != StoreResult::Ok) {
        setError(error, why);
        return nullptr;
    }
    return store;
}

StoreResult NoteStore::openRecords(bool writable, bool descriptorMissing, SyncMode sync, QString &why)
{
    // A reader of files it could write still opens them for writing, so
    // that closing cleans up the log files as a writer's close does; puts
    // stay refused.
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    // connectTo replaces any earlier connection, so readFormat may reconnect differently on the
    // same store.
    if (!connectTo(QFile::encodeName(m_files.dataPath), flags)) {
        why = sqliteMessage(m_db);
        return StoreResult::Failed;
    }
    StoreResult step = readFormat(flags, why);
    if (step != StoreResult::Ok)
        return step;
    // A missing descriptor is written back only by a store open for writing; a read-only open
    // leaves it missing.
    if (descriptorMissing && !m_readOnly && !writeDescriptor(m_files.descriptorPath, m_params, &why))
        return StoreResult::Failed;
    // Reads go through a memory map instead of a system call per page.
    exec("PRAGMA mmap_size=1073741824;");
    if (!m_readOnly) {
        step = setUpJournal(sync, why);
        if (step != StoreResult::Ok)
            return step;
    }
    // A file whose meta table is ours but that lacks the other tables fails here and is refused as
    // damaged.
    if (!prepareStatements()) {
        why = QStringLiteral("%1 is damaged (%2)").arg(m_files.dataPath, m_lastError);
        return StoreResult::NotOurs;
    }
    return StoreResult::Ok;
}

bool NoteStore::connectTo(const QByteArray &name, int flags)
{
    // Closing a null handle does nothing in SQLite, so a first connect goes through this safely.
    sqlite3_close(m_db);
    m_db = nullptr;
    if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) != SQLITE_OK)
        return false;
    // Extended codes are on, which is why callers mask error codes with 0xff before comparing
    // them.
    sqlite3_extended_result_codes(m_db, 1);
    // Waits up to five seconds for another connection's lock before a step reports busy.
    sqlite3_busy_timeout(m_db, 5000);
    return true;
}

StoreResult NoteStore::readFormat(int flags, QString &why)
{
    // Our records file names its format in its meta table; anything else
    // (another database, a damaged or foreign file) is refused untouched.
    sqlite3_stmt *meta = nullptr;
    int prepared = sqlite3_prepare_v2(m_db, "SELECT name, value FROM meta", -1, &meta, nullptr);
    // Tried only on a read-only connection, when the meta query failed and the header shows
    // write-ahead-log mode.
    if (prepared != SQLITE_OK && flags == SQLITE_OPEN_READONLY && inWriteAheadLogMode(m_files.dataPath)) {
        // A file left in write-ahead-log mode needs its shared-memory file
        // beside it, which a folder we cannot write cannot take. Read it as
        // it stands: nothing of ours writes there, and its log was folded
        // in when its writer closed it.
        QByteArray uri = QUrl::fromLocalFile(QFileInfo(m_files.dataPath).absoluteFilePath()).toEncoded();
        // immutable=1 tells SQLite the file cannot change, so it reads without locks and without
        // the shared-memory file.
        uri += "?immutable=1";
        if (!connectTo(uri, flags | SQLITE_OPEN_URI)) {
            why = sqliteMessage(m_db);
            return StoreResult::Failed;
        }
        prepared = sqlite3_prepare_v2(m_db, "SELECT name, value FROM meta", -1, &meta, nullptr);
    }
    if (prepared != SQLITE_OK) {
        const int code = sqlite3_errcode(m_db) & 0xff;
        why = sqliteMessage(m_db);
        // A file locked by another connection may be fine; Retry lets the caller try again instead
        // of refusing the file.
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            return StoreResult::Retry;
        why = QStringLiteral("%1 is not a note database (%2)").arg(m_files.dataPath, why);
        return StoreResult::NotOurs;
    }
    QString format;
    int version = 0;
    int rc;
    while ((rc = sqlite3_step(meta)) == SQLITE_ROW) {
        const QString name = columnText(meta, 0);
        const QString value = columnText(meta, 1);
        // Unknown names are skipped. A numeric row that does not parse gives 0, and a missing one
        // leaves the default of m_params.
        if (name == "format")
            format = value;
        else if (name == "version")
            version = value.toInt();
        else if (name == "record")
            m_params.recordDescriptor = value;
        else if (name == "maxkeylength")
            m_params.maxKeyLength = value.toInt();
        else if (name == "pagesize")
            m_params.pageSize = value.toInt();
        else if (name == "duplicates")
            m_params.duplicates = value.toInt();
        else if (name == "keycount")
            m_params.keyCount = value.toInt();
    }
    sqlite3_finalize(meta);
    // Anything but SQLITE_DONE means reading the rows stopped on an error.
    if (rc != SQLITE_DONE) {
        why = QStringLiteral("%1 is damaged (%2)").arg(m_files.dataPath, sqliteMessage(m_db));
        return StoreResult::NotOurs;
    }
    if (format != kFormatName || version != kFormatVersion) {
        why = QStringLiteral("%1 is not a note database").arg(m_files.dataPath);
        return StoreResult::NotOurs;
    }
    // put checks keys against this limit, so a value of zero or less falls back to the creation
    // default.
    if (m_params.maxKeyLength <= 0)
        m_params.maxKeyLength = StoreCreateParams().maxKeyLength;
    return StoreResult::Ok;
}

StoreResult NoteStore::setUpJournal(SyncMode sync, QString &why)
{
    // A rollback journal: each put is committed straight into the records
    // file (the journal lives only while the put runs), so the two files
    // alone hold every note once a put returns, and a copy or backup of the
    // pair is complete. A file an earlier version left in write-ahead-log
    // mode is switched over here, which needs it to be ours alone for the
    // moment.
    const QString journal = pragmaText("PRAGMA journal_mode=DELETE");
    if (journal.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
        why = QStringLiteral("%1 is in use by a program that keeps it in another journal mode").arg(m_files.dataPath);
        return StoreResult::Retry;
    }
    // Even the lighter mode waits for the disk at the journal's critical
    // moments: without that a power cut in the middle of a put could leave
    // the records file damaged, not merely without its last notes.
    const char *pragma = sync == SyncMode::Disk ? "PRAGMA synchronous=FULL;" : "PRAGMA synchronous=NORMAL;";
    if (!exec(pragma)) {
        why = m_lastError;
        // Busy means another connection holds the file, so the caller may try again; any other
        // error is a failure.
        return (sqlite3_errcode(m_db) & 0xff) == SQLITE_BUSY ? StoreResult::Retry : StoreResult::Failed;
    }
    return StoreResult::Ok;
}

bool NoteStore::prepareStatements()
{
    // Readers get only these three statements. The writer statements stay null for a read-only
    // store, and put and remove refuse before they would use them.
    m_get = prepare("SELECT kindtag, title, body, links, indexvalue, createdon, modifiedon, duedate,"
                    " reserved1, reserved2, reserved3 FROM records WHERE key = ?1");
    m_exists = prepare("SELECT 1 FROM records WHERE key = ?1");
    m_plain = prepare("SELECT text FROM plaintext WHERE key = ?1");
    if (!m_get || !m_exists || !m_plain)
        return false;
    if (m_readOnly)
        return true;
    // All statements are prepared as persistent because they are kept and reused until close.
    m_put = prepare("INSERT OR REPLACE INTO records(key, kindtag, title, body, links, indexvalue, createdon,"
                    " modifiedon, duedate, reserved1, reserved2, reserved3)"
                    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    m_putText = prepare("INSERT OR REPLACE INTO plaintext(key, text) VALUES(?1, ?2)");
    m_delete = prepare("DELETE FROM records WHERE key = ?1");
    m_deleteText = prepare("DELETE FROM plaintext WHERE key = ?1");
    m_begin = prepare("BEGIN IMMEDIATE");
    m_commit = prepare("COMMIT");
    m_rollback = prepare("ROLLBACK");
    return m_put && m_putText && m_delete && m_deleteText && m_begin && m_commit && m_rollback;
}

NoteStore::~NoteStore()
{
    close();
}

void NoteStore::close()
{
    if (!m_db)
        return;
    // A batch still open at close is rolled back, so nothing half-written is committed.
    if (m_inBatch) {
        sqlite3_step(m_rollback);
        sqlite3_reset(m_rollback);
        m_inBatch = false;
    }
    for (sqlite3_stmt **st : {&m_get, &m_exists, &m_put, &m_putText, &m_delete, &m_deleteText, &m_plain, &m_begin,
                              &m_commit, &m_rollback}) {
        // Finalizing a null statement does nothing, so statements that were never prepared are
        // fine here.
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    // Once m_db is null, a second close, such as the destructor's, returns at once.
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool NoteStore::exec(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // SQLite allocates the message, so it is freed after being copied.
    m_lastError = QString::fromUtf8(message ? message : "failed");
    sqlite3_free(message);
    return false;
}

QString NoteStore::pragmaText(const char *sql)
{
    sqlite3_stmt *st = nullptr;
    QString value;
    // Returns the first column of the first row, or an empty text with m_lastError set.
    if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = columnText(st, 0);
    else
        m_lastError = sqliteMessage(m_db);
    sqlite3_finalize(st);
    return value;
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

// The message reads as the operation name, a colon and SQLite's text, for example "put: database
// is locked".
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
    StatementScope scope {m_get};
    bindText(m_get, 1, k);
    const int rc = sqlite3_step(m_get);
    // NotFound and failures leave `record` as it was; its fields are written only once a row has
    // come back.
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
    StatementScope scope {m_exists};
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
    // The limit counts UTF-8 bytes, not characters, so "é" uses 2 of them. An empty key is refused
    // as well.
    if (k.isEmpty() || k.size() > m_params.maxKeyLength) {
        m_lastError = QStringLiteral("key of %1 bytes; keys hold 1 to %2").arg(k.size()).arg(m_params.maxKeyLength);
        return StoreResult::BadKey;
    }
    std::array<QByteArray, NoteRecord::kFieldCount> values;
    const auto fields = record.fields();
    for (int i = 0; i < NoteRecord::kFieldCount; ++i)
        values[size_t(i)] = fields[size_t(i)]->toUtf8();
    // Every value, including the plain text of the body, is converted before the transaction
    // starts, so the write lock is held only for the two inserts.
    const QByteArray plain = rtfToPlainText(record.body).toUtf8();

    const bool ownTransaction = !m_inBatch;
    if (ownTransaction) {
        // BEGIN IMMEDIATE takes the write lock at once. A competing writer is then met, with the
        // busy timeout, here and not halfway through the inserts.
        const int rc = sqlite3_step(m_begin);
        sqlite3_reset(m_begin);
        if (rc != SQLITE_DONE)
            return fail("put");
    }
    bool ok;
    {
        StatementScope scope {m_put};
        bindText(m_put, 1, k);
        for (int i = 0; i < NoteRecord::kFieldCount; ++i)
            bindText(m_put, i + 2, values[size_t(i)]);
        ok = sqlite3_step(m_put) == SQLITE_DONE;
    }
    // The plain-text row is written only after the record row, and both commit or roll back
    // together.
    if (ok) {
        StatementScope scope {m_putText};
        bindText(m_putText, 1, k);
        bindText(m_putText, 2, plain);
        ok = sqlite3_step(m_putText) == SQLITE_DONE;
    }
    if (!ok) {
        const StoreResult r = fail("put");
        // Inside a batch nothing is rolled back here; the batch stays open, and it is rolled back
        // unless the caller commits it.
        if (ownTransaction) {
            sqlite3_step(m_rollback);
            sqlite3_reset(m_rollback);
        }
        return r;
    }
    if (ownTransaction) {
        const int rc = sqlite3_step(m_commit);
        sqlite3_reset(m_commit);
        // A failed commit is followed by a rollback, so the transaction does not stay open.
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
        StatementScope scope {m_delete};
        bindText(m_delete, 1, k);
        ok = sqlite3_step(m_delete) == SQLITE_DONE;
        // The change count is taken right after the record delete, before the plain-text delete
        // changes it.
        changed = sqlite3_changes(m_db);
    }
    if (ok) {
        StatementScope scope {m_deleteText};
        bindText(m_deleteText, 1, k);
        // The plain-text row is deleted even when no record row matched.
        ok = sqlite3_step(m_deleteText) == SQLITE_DONE;
    }
    if (ownTransaction) {
        // Commits only when both deletes worked. ok stays true only when the commit or rollback
        // itself also succeeded, so a failed rollback also ends in failure.
        sqlite3_stmt *end = ok ? m_commit : m_rollback;
        ok = sqlite3_step(end) == SQLITE_DONE && ok;
        sqlite3_reset(end);
    }
    if (!ok)
        return fail("delete");
    // A key that was not there gives NotFound, not a failure.
    return changed ? StoreResult::Ok : StoreResult::NotFound;
}

StoreResult NoteStore::flush()
{
    // Every put outside a batch is committed into the records file before it
    // returns, so there is nothing left to fold in; a batch is the caller's
    // unit and is secured by its commit.
    if (!m_db)
        return StoreResult::Failed;
    return StoreResult::Ok;
}

std::optional<QString> NoteStore::plainText(const QString &key) const
{
    if (!m_db)
        return std::nullopt;
    const QByteArray k = key.toUtf8();
    StatementScope scope {m_plain};
    bindText(m_plain, 1, k);
    // Both a missing row and a failed step give nullopt.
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
    // The visitor returns false to stop. The query has no ORDER BY, so rows come in no set order.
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
    sqlite3_stmt *st = prepare("SELECT key, kindtag, title, body, links, indexvalue, createdon, modifiedon, duedate,"
                               " reserved1, reserved2, reserved3 FROM records ORDER BY key");
    if (!st)
        return;
    // One record object is reused and overwritten for each row, so the visitor must copy anything
    // it wants to keep.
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

void NoteStore::forEachRecordHeading(const std::function<bool(const QString &, const NoteRecord &)> &visit) const
{
    if (!m_db)
        return;
    // Body and links are not selected, so those fields stay empty in every record passed to the
    // visitor.
    sqlite3_stmt *st = prepare("SELECT key, kindtag, title, indexvalue, createdon, modifiedon, duedate,"
                               " reserved1, reserved2, reserved3 FROM records ORDER BY key");
    if (!st)
        return;
    NoteRecord record;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QString *const fields[] = {&record.kindTag,   &record.title,      &record.indexValue,
                                   &record.createdOn, &record.modifiedOn, &record.dueDate,
                                   &record.reserved1, &record.reserved2,  &record.reserved3};
        int column = 1;
        for (QString *field : fields)
            *field = columnText(st, column++);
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
    // A failed prepare leaves st null, so the loop does not run and finalize does nothing.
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
    // `tag` stays alive through every step, as bindText requires.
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

// Only one batch can be open at a time. On a closed or read-only store, or inside another batch,
// m_open stays false, and puts then run their own transactions.
NoteStore::Batch::Batch(NoteStore &store) : m_store(store)
{
    if (store.m_db && !store.m_readOnly && !store.m_inBatch) {
        const int rc = sqlite3_step(store.m_begin);
        sqlite3_reset(store.m_begin);
        m_open = rc == SQLITE_DONE;
        // While m_inBatch is set, put and remove skip their own BEGIN and COMMIT and write into
        // this transaction.
        store.m_inBatch = m_open;
    }
}

NoteStore::Batch::~Batch()
{
    // An uncommitted batch is rolled back. After the store is closed, m_db is null and close has
    // already rolled it back.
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
    // Cleared only on success. After a failed commit the batch stays open, and the destructor
    // rolls it back.
    m_open = false;
    m_store.m_inBatch = false;
    return StoreResult::Ok;
}

} // namespace leafwise
