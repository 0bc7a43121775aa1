#include "stockharbour/storage/data_file.h"

#include "stockharbour/storage/data_file_format.h"

#include "platform/core/durable_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stockharbour {

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Reads a whole file from an open descriptor; nothing for files too large.
std::optional<QByteArray> readAll(int fd, qint64 limit)
{
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > limit)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done), done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (got == 0)
            break; // the file shrank meanwhile; the parser sees the short content
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

// Opens `path` for writing and locks it. A save in another copy may rename a
// new file over the path between the open and the lock; the lock would then
// sit on content the path no longer names, so it is taken again.
int openLocked(const QString &path)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(native(path).constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        struct stat held { };
        struct stat named { };
        if (::fstat(fd, &held) == 0 && ::stat(native(path).constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
    return -1;
}

} // namespace

qint64 fileModificationTime(const QString &path)
{
    struct stat info { };
    if (::stat(native(path).constData(), &info) != 0)
        return 0;
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

TDataFile::TDataFile(TStockData &data) : m_data(data) { }

TDataFile::~TDataFile()
{
    release();
}

QString TDataFile::companionPath(const QString &path, const QString &extension)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + extension;
}

bool TDataFile::isSnapshotPath(const QString &path)
{
    return path.toUpper().endsWith(QLatin1String(".SHS"));
}

void TDataFile::release()
{
    if (m_fd >= 0) {
        ::close(m_fd); // also lets go of the lock
        m_fd = -1;
    }
}

bool TDataFile::hold()
{
    release();
    const int fd = openLocked(m_path);
    if (fd < 0)
        return false;
    m_fd = fd;
    m_heldPath = m_path;
    return true;
}

bool TDataFile::saveAs(const QString &path)
{
    const QString previous = m_path;
    m_path = path;
    if (save())
        return true;
    m_path = previous;
    if (!m_readOnly && (!isHeld() || m_heldPath != m_path))
        hold();
    return false;
}

void TDataFile::watch(const QString &path)
{
    m_watchedPath = path;
    m_watchedTime = fileModificationTime(path);
}

bool TDataFile::watchedFileChanged() const
{
    if (m_watchedPath.isEmpty())
        return false;
    return fileModificationTime(m_watchedPath) != m_watchedTime;
}

void TDataFile::rememberWatchedTime()
{
    if (!m_watchedPath.isEmpty())
        m_watchedTime = fileModificationTime(m_watchedPath);
}

bool TDataFile::readFrom(int fd)
{
    const auto bytes = readAll(fd, kMaxFileSize);
    if (!bytes) {
        m_error = QStringLiteral("Cannot read file");
        return false;
    }
    const auto result = DataFileFormat::read(*bytes, m_data);
    if (!result.ok)
        m_error = result.error;
    return result.ok;
}

bool TDataFile::open()
{
    release();
    m_error.clear();
    int fd = -1;
    if (hold()) {
        fd = m_fd;
        m_readOnly = false;
    } else {
        fd = ::open(native(m_path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            m_readOnly = false;
            return false;
        }
        m_readOnly = true;
    }
    const bool ok = readFrom(fd);
    if (m_readOnly) {
        if (ok)
            watch(m_path);
        ::close(fd);
    }
    if (!ok) {
        release();
        m_readOnly = false;
        return false;
    }
    if (!m_readOnly)
        m_watchedPath.clear();
    return true;
}

bool TDataFile::loadFile(const QString &path)
{
    m_error.clear();
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const bool ok = readFrom(fd);
    ::close(fd);
    if (!ok)
        return false;
    release();
    m_readOnly = isSnapshotPath(path);
    if (m_readOnly)
        watch(path);
    else
        m_watchedPath.clear();
    return true;
}

bool TDataFile::writeFile(const QString &path) const
{
    return platform::DurableFile().write(path, DataFileFormat::write(m_data)).ok;
}

bool TDataFile::save()
{
    if (m_readOnly)
        return false;
    m_error.clear();
    // Never write over a file another running copy holds.
    if ((!isHeld() || m_heldPath != m_path) && QFileInfo::exists(m_path)) {
        // Take the target before letting go of what is held now.
        const int fd = openLocked(m_path);
        if (fd < 0) {
            m_error = QStringLiteral("The data file is in use by another copy");
            return false;
        }
        release();
        m_fd = fd;
        m_heldPath = m_path;
    }
    const QByteArray bytes = DataFileFormat::write(m_data);
    const QString temp = companionPath(m_path, QStringLiteral(".$$1"));
    const QString backup = companionPath(m_path, QStringLiteral(".BAK"));

    if (!reach(SaveStep::WriteTemp))
        return false;
    // The new file is locked before it takes the data-file name and the old
    // one is let go only after: at no moment can a second copy starting up
    // take either for its own.
    const int tempFd = ::open(native(temp).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (tempFd < 0 || ::flock(tempFd, LOCK_EX | LOCK_NB) != 0) {
        if (tempFd >= 0)
            ::close(tempFd);
        m_error = QStringLiteral("Cannot write ") + temp;
        return false;
    }
    if (::ftruncate(tempFd, 0) != 0 || !platform::DurableFile::writeAndFlush(tempFd, bytes)) {
        ::close(tempFd);
        m_error = QStringLiteral("Cannot write ") + temp;
        QFile::remove(temp);
        return false;
    }
    // A stop here leaves the disk as a crash would.
    const auto stop = [tempFd] {
        ::close(tempFd);
        return false;
    };
    if (!reach(SaveStep::TempWritten))
        return stop();

    // The old content stays reachable as ".BAK" through a second name, and
    // the rename below swaps the data file in one step: the data-file path
    // names a complete file at every moment.
    if (!reach(SaveStep::Backup))
        return stop();
    QFile::remove(backup);
    if (QFileInfo::exists(m_path)) {
        if (::link(native(m_path).constData(), native(backup).constData()) != 0)
            QFile::copy(m_path, backup);
        platform::DurableFile::flushFolderOf(m_path);
    }

    if (!reach(SaveStep::Replace))
        return stop();
    if (std::rename(native(temp).constData(), native(m_path).constData()) != 0) {
        m_error = QStringLiteral("Cannot replace ") + m_path;
        ::close(tempFd);
        QFile::remove(temp);
        return false; // the old content stays held
    }
    platform::DurableFile::flushFolderOf(m_path);

    if (!reach(SaveStep::Release))
        return stop();
    release();
    m_fd = tempFd;
    m_heldPath = m_path;

    if (!reach(SaveStep::DeleteBackup))
        return false;
    QFile::remove(backup);
    platform::DurableFile::flushFolderOf(m_path);
    return true;
}

} // namespace stockharbour
