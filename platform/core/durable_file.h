#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

// Replaces a file's whole content so that a crash at any moment leaves either
// the old or the new content whole: the bytes go to a temporary file beside
// the file, are flushed to disk, the temporary file is renamed over the file
// and the folder is flushed. A symbolic link is written through: the file at
// the end of its chain changes, the link stays. Where no temporary file can
// be made beside the file (a folder the user may not write) or the temporary
// file cannot take the file's owner, the file is written in place instead,
// which keeps the save possible at the cost of crash safety.
class DurableFile {
public:
    enum class Way {
        Replaced, // through a temporary file and a rename
        WrittenInPlace, // the existing file overwritten and cut to size
    };

    struct Result {
        bool ok = false;
        Way way = Way::Replaced;
        QString error; // what failed, for the user
    };

    // Called once the temporary file is complete on disk, just before the
    // rename; lets a test stop the process at that moment.
    std::function<void()> beforeReplace;
    // The file's permissions after a write. Unset: a replaced file keeps its
    // own and a new file gets the default less the umask. Set (for files
    // only the user may read), the temporary file is made with them, so the
    // content is never readable by others on its way.
    std::optional<QFileDevice::Permissions> permissions;

    Result write(const QString &path, const QByteArray &bytes) const;

    // The file a write to `path` changes: the end of its chain of symbolic
    // links (the absolute path itself when it is no link).
    static QString targetOf(const QString &path);
    // The temporary file used for `target`; one a killed save left behind is
    // taken over by the next save.
    static QString temporaryPathFor(const QString &target);
    // Flushes the whole file system that holds the folder (files written
    // there without their own flush reach the disk).
    static void flushFileSystemOf(const QString &folder);

    // Steps for a caller with its own replace protocol (a locked temporary
    // file, a backup name): writes all bytes from the start of an open file
    // and flushes them; the descriptor stays open. False with errno set.
    static bool writeAndFlush(int fd, const QByteArray &bytes);
    // Flushes a folder's own entries (after renames, links, deletions in it),
    // not the files in it.
    static bool flushFolder(const QString &folder);
    // flushFolder() of the folder holding `path`.
    static bool flushFolderOf(const QString &path);
};

} // namespace platform
