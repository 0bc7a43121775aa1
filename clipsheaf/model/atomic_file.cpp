/*
 * Writes a file through a temporary sibling that is fsynced and then renamed over the target. The
 * folder is synced afterwards so that the rename itself is durable. syncFolder instead flushes the
 * whole file system with syncfs. Failures are reported through an optional error string.
 */
#include "clipsheaf/model/atomic_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace clipsheaf {

namespace {
void syncDirectory(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}
} // namespace

QString AtomicFileWriter::temporaryPathFor(const QString &path)
{
    // The temporary file sits in the same folder, so the rename stays on one file system.
    return path + QStringLiteral(".~tmp");
}

bool AtomicFileWriter::write(const QString &path, const QByteArray &bytes, QString *error) const
{
    const QString temp = temporaryPathFor(path);
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setError(error, file.errorString());
        return false;
    }
    // The write, the flush and fsync must all succeed. errorString is read before close() can
    // change it.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    const QString writeError = file.errorString();
    file.close();
    if (!written) {
        QFile::remove(temp);
        // When QFile gives no error text, the errno text is used instead.
        setError(error, writeError.isEmpty() ? QString::fromLocal8Bit(std::strerror(errno)) : writeError);
        return false;
    }
    // The new file takes the old file's permissions; a new target keeps the defaults.
    if (QFileInfo::exists(path))
        QFile::setPermissions(temp, QFile::permissions(path));
    if (beforeReplace)
        beforeReplace();
    // The rename replaces the target in one step, so readers see either the old content or the
    // new.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        setError(error, QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(temp);
        return false;
    }
    // Without syncing the directory, the rename may not survive a crash.
    syncDirectory(QFileInfo(path).absolutePath());
    return true;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

} // namespace clipsheaf
