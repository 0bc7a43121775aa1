#pragma once

#include "stockharbour/model/stock_data.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace stockharbour {

// The steps of a save, in order; a fault hook may stop a save before any of
// them to show what a crash at that moment leaves on disk.
enum class SaveStep {
    WriteTemp, // the new content goes to ".$$1", locked from the start
    TempWritten, // ".$$1" is complete and flushed
    Backup, // the old content is linked as ".BAK"
    Replace, // ".$$1" is renamed over the data file
    Release, // the old content is let go; the new file stays held
    DeleteBackup, // ".BAK" is removed
};

// The data file on disk: opening it (held and denying other writers, or
// read-only when another copy holds it), saving it without ever leaving it
// half written, snapshots, and the change watch of a read-only copy.
class TDataFile {
public:
    explicit TDataFile(TStockData &data);
    ~TDataFile();
    TDataFile(const TDataFile &) = delete;
    TDataFile &operator=(const TDataFile &) = delete;

    TStockData &data() { return m_data; }

    // The data-file path.
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

    // Opens and reads the data file; held unless another copy holds it, in
    // which case ReadOnlyMode is set. False on any failure (ReadOnlyMode
    // cleared, the model and the disk untouched).
    bool open();
    // Reads another file without keeping it; ReadOnlyMode becomes true for a
    // ".shs" file, false otherwise.
    bool loadFile(const QString &path);
    // Saves to the data-file path; does nothing and returns false in
    // ReadOnlyMode.
    bool save();
    // Makes `path` the data-file path and saves there; on failure the
    // previous path is put back (and held again).
    bool saveAs(const QString &path);
    // Writes the content to another file (a snapshot).
    bool writeFile(const QString &path) const;
    void release();

    bool readOnlyMode() const { return m_readOnly; }
    bool isHeld() const { return m_fd >= 0; }
    QString lastError() const { return m_error; }

    // Change watch of a read-only copy.
    QString watchedPath() const { return m_watchedPath; }
    bool watchedFileChanged() const;
    // Remembers the current modification time (after a "no" to reloading).
    void rememberWatchedTime();

    // ".$$1", ".BAK": the path with its extension replaced.
    static QString companionPath(const QString &path, const QString &extension);
    static bool isSnapshotPath(const QString &path);

    // Returns false to stop the save before `step`, leaving the disk as a
    // crash at that moment would.
    using FaultHook = std::function<bool(SaveStep)>;
    void setFaultHook(FaultHook hook) { m_faultHook = std::move(hook); }

    // Largest file the reader accepts.
    static constexpr qint64 kMaxFileSize = qint64(256) << 20;

private:
    bool readFrom(int fd);
    bool reach(SaveStep step) const { return !m_faultHook || m_faultHook(step); }
    bool hold();
    void watch(const QString &path);

    TStockData &m_data;
    QString m_path;
    QString m_heldPath;
    int m_fd = -1;
    bool m_readOnly = false;
    QString m_error;
    QString m_watchedPath;
    qint64 m_watchedTime = 0;
    FaultHook m_faultHook;
};

// Modification time in nanoseconds, 0 when the file cannot be examined.
qint64 fileModificationTime(const QString &path);

} // namespace stockharbour
