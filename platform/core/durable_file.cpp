#include "platform/core/durable_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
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

mode_t modeOf(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH},
    };
    for (const auto &[permission, bit] : bits) {
        if (permissions.testFlag(permission))
            mode |= bit;
    }
    return mode;
}

DurableFile::Result failed(DurableFile::Way way, const QString &error)
{
    DurableFile::Result r;
    r.way = way;
    r.error = error;
    return r;
}

DurableFile::Result writeInPlace(const QString &target, const QByteArray &bytes,
                                 const std::optional<QFileDevice::Permissions> &permissions)
{
    using Way = DurableFile::Way;
    // O_NONBLOCK keeps a FIFO from holding the open; anything but a regular
    // file is refused below.
    const mode_t createMode = permissions ? modeOf(*permissions) : 0666;
    const int fd = ::open(native(target).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, createMode);
    if (fd < 0)
        return failed(Way::WrittenInPlace, systemError(errno));
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(Way::WrittenInPlace, QStringLiteral("%1 is not a regular file").arg(target));
    }
    if (permissions)
        ::fchmod(fd, createMode);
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
        struct stat info { };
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

bool DurableFile::writeAndFlush(int fd, const QByteArray &bytes)
{
    return writeAll(fd, bytes) && ::fsync(fd) == 0;
}

bool DurableFile::flushFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool DurableFile::flushFolderOf(const QString &path)
{
    return flushFolder(QFileInfo(path).absolutePath());
}

DurableFile::Result DurableFile::write(const QString &path, const QByteArray &bytes) const
{
    const QString target = targetOf(path);
    struct stat existing { };
    const bool exists = ::stat(native(target).constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return failed(Way::Replaced, QStringLiteral("%1 is not a regular file").arg(target));

    const QString temp = temporaryPathFor(target);
    const QByteArray tempName = native(temp);
    // A file left by a killed save is removed first, and the new one is made
    // afresh, never opened through a link someone put there.
    ::unlink(tempName.constData());
    const mode_t createMode = permissions ? modeOf(*permissions) : 0666;
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
    if (fd < 0) {
        const int code = errno;
        if (code == EACCES || code == EPERM || code == EROFS || code == ENAMETOOLONG)
            return writeInPlace(target, bytes, permissions);
        return failed(Way::Replaced, systemError(code));
    }
    if (exists) {
        // The replacement keeps the file's owner and mode; where it cannot
        // take the owner, the owner's file is written in place rather than
        // handed to this user.
        if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
            ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            ::close(fd);
            ::unlink(tempName.constData());
            return writeInPlace(target, bytes, permissions);
        }
        if (!permissions)
            ::fchmod(fd, existing.st_mode & 07777);
    }
    // Exactly the permissions asked for, whatever the umask and the old mode.
    if (permissions)
        ::fchmod(fd, createMode);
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
    flushFolderOf(target);
    Result r;
    r.ok = true;
    return r;
}

} // namespace platform
