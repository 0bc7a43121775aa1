#include "platform/core/durable_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Writes all bytes at the start of the file; false with errno set otherwise.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

void flushFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

DurableFile::Result failed(DurableFile::Way way, const QString &error)
{
    DurableFile::Result r;
    r.way = way;
    r.error = error;
    return r;
}

DurableFile::Result writeInPlace(const QString &target, const QByteArray &bytes)
{
    using Way = DurableFile::Way;
    // O_NONBLOCK keeps a FIFO from holding the open; anything but a regular
    // file is refused below.
    const int fd = ::open(native(target).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return failed(Way::WrittenInPlace, systemError(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(Way::WrittenInPlace, QStringLiteral("%1 is not a regular file").arg(target));
    }
    // The new content goes over the old first and the file is cut only
    // afterwards, so that a full disk leaves the old length in place.
    const bool ok = writeAll(fd, bytes) && ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
    const int code = errno;
    ::close(fd);
    if (!ok)
        return failed(Way::WrittenInPlace, systemError(code));
    DurableFile::Result r;
    r.ok = true;
    r.way = Way::WrittenInPlace;
    return r;
}

} // namespace

QString DurableFile::targetOf(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    // Bounded like the kernel's own limit on link chains; a loop ends here
    // and the open fails on it later with the system's message.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(native(current).constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        QByteArray link(info.st_size > 0 ? qsizetype(info.st_size) + 1 : 4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(native(current).constData(), link.data(), size_t(link.size()));
        if (n < 0 || n >= link.size())
            return current;
        link.truncate(n);
        const QString next = QFile::decodeName(link);
        current = QDir::cleanPath(QFileInfo(current).absoluteDir().absoluteFilePath(next));
    }
    return current;
}

QString DurableFile::temporaryPathFor(const QString &target)
{
    return target + QStringLiteral(".~tmp");
}

void DurableFile::flushFileSystemOf(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

DurableFile::Result DurableFile::write(const QString &path, const QByteArray &bytes) const
{
    const QString target = targetOf(path);
    struct stat existing {};
    const bool exists = ::stat(native(target).constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return failed(Way::Replaced, QStringLiteral("%1 is not a regular file").arg(target));

    const QString temp = temporaryPathFor(target);
    const QByteArray tempName = native(temp);
    // A file left by a killed save is removed first, and the new one is made
    // afresh, never opened through a link someone put there.
    ::unlink(tempName.constData());
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int code = errno;
        if (code == EACCES || code == EPERM || code == EROFS || code == ENAMETOOLONG)
            return writeInPlace(target, bytes);
        return failed(Way::Replaced, systemError(code));
    }
    if (exists) {
        // The replacement keeps the file's owner and mode; where it cannot
        // take the owner, the owner's file is written in place rather than
        // handed to this user.
        if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
            && ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            ::close(fd);
            ::unlink(tempName.constData());
            return writeInPlace(target, bytes);
        }
        ::fchmod(fd, existing.st_mode & 07777);
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int code = errno;
    ::close(fd);
    if (!written) {
        ::unlink(tempName.constData());
        return failed(Way::Replaced, systemError(code));
    }
    if (beforeReplace)
        beforeReplace();
    if (std::rename(tempName.constData(), native(target).constData()) != 0) {
        const int renameCode = errno;
        ::unlink(tempName.constData());
        return failed(Way::Replaced, systemError(renameCode));
    }
    flushFolder(QFileInfo(target).absolutePath());
    Result r;
    r.ok = true;
    return r;
}

} // namespace platform
