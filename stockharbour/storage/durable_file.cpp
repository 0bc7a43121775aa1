/*
 * Writes bytes to disk and forces them out with fsync, syncs a folder so new names persist, and
 * replaces a file by writing a ".tmp~" sibling and renaming it over the target.
 */
#include "stockharbour/storage/durable_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace stockharbour::DurableFile {

bool writeAndSync(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    // Short writes advance the pointer and continue; EINTR repeats the same call.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return ::fsync(fd) == 0;
}

bool writeAndSync(const QString &path, const QByteArray &bytes)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = writeAndSync(fd, bytes);
    // A failing close also counts as a failed write.
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

bool syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool syncFolderOf(const QString &path)
{
    return syncFolder(QFileInfo(path).absolutePath());
}

bool replace(const QString &path, const QByteArray &bytes)
{
    const QString temp = path + QStringLiteral(".tmp~");
    if (!writeAndSync(temp, bytes)) {
        QFile::remove(temp);
        return false;
    }
    // The rename swaps the file in one step within one folder; the folder sync's result is
    // ignored.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    syncFolderOf(path);
    return true;
}

} // namespace stockharbour::DurableFile
