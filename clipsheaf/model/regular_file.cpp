/*
 * Opens a path without blocking, uses fstat on that same descriptor to check that it is a regular
 * file within the given size limit, and only then reads it whole with pread. Every outcome,
 * success or refusal, comes back in one Outcome with a status and a one-line reason that names the
 * file.
 */
#include "clipsheaf/model/regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace clipsheaf::RegularFile {

Outcome read(const QString &path, qint64 maximumSize)
{
    Outcome out;
    auto systemError = [&](Status status) {
        out.status = status;
        out.error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    };
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        systemError(Status::CannotOpen);
        return out;
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0) {
        systemError(Status::CannotOpen);
    } else if (!S_ISREG(info.st_mode)) {
        out.status = Status::NotRegular;
        out.error = QStringLiteral("%1: not a regular file").arg(path);
    } else if (info.st_size > maximumSize) {
        out.status = Status::TooLarge;
        out.size = info.st_size;
        // The sizes are shifted right by 20, so they are whole megabytes rounded down.
        out.error = QStringLiteral("%1: too large (%2 MB; no file of this kind is larger than %3 MB)")
                        .arg(path)
                        .arg(info.st_size >> 20)
                        .arg(maximumSize >> 20);
    } else {
        out.bytes.resize(qsizetype(info.st_size));
        qsizetype done = 0;
        out.status = Status::Read;
        // pread may return fewer bytes than asked, so the loop resumes at the offset reached,
        // retries after EINTR and stops at end of file.
        while (done < out.bytes.size()) {
            const ssize_t n = ::pread(fd, out.bytes.data() + done, size_t(out.bytes.size() - done), off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                systemError(Status::ReadFailed);
                out.bytes.clear();
                break;
            }
            if (n == 0)
                break; // shrunk meanwhile: the reader judges what is there
            done += n;
        }
        // Trims the buffer to the bytes actually read when the file shrank after fstat; a failed
        // read has already emptied it.
        if (out.ok())
            out.bytes.truncate(done);
    }
    ::close(fd);
    return out;
}

} // namespace clipsheaf::RegularFile
