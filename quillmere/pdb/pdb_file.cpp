/*
 * Loads and saves outline database files. load reads the file through readRegularFile, which
 * refuses non-regular and oversized files, and passes the bytes to PdbReader. save refuses
 * read-only targets, builds the image with PdbWriter and hands it to platform::DurableFile. Each
 * step returns a Result, and a failure stops the chain.
 */
#include "quillmere/pdb/pdb_file.h"

#include "platform/core/durable_file.h"
#include "quillmere/pdb/pdb_reader.h"
#include "quillmere/pdb/pdb_writer.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere::PdbFile {

namespace {

// Far beyond any outline a handheld held (their whole memory was smaller);
// a larger file is refused before it is read into memory.
constexpr qint64 MaximumFileSize = qint64(64) << 20;

// System errors carry no separate detail, so the same text serves as both message and detail.
Result failure(const QString &text)
{
    return {false, text, text};
}

} // namespace

Result readRegularFile(const QString &path, qint64 maximumSize, QByteArray *bytes)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the type check below
    // then refuses it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failure(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info { };
    Result result;
    // fstat on the opened descriptor checks the very file that will be read, not whatever the path
    // may name later.
    if (::fstat(fd, &info) != 0) {
        result = failure(QString::fromLocal8Bit(std::strerror(errno)));
    } else if (!S_ISREG(info.st_mode)) {
        result = failure(QStringLiteral("This is not a regular file."));
    } else if (info.st_size > maximumSize) {
        // Sizes are shown in whole MB by shifting out 20 bits. A 70,000,000-byte file reports 66
        // MB against the 64 MB limit.
        result = failure(QStringLiteral("The file is too large (%1 MB; no file of this kind is larger than %2 MB).")
                             .arg(info.st_size >> 20)
                             .arg(maximumSize >> 20));
    } else {
        bytes->resize(qsizetype(info.st_size));
        qsizetype done = 0;
        result.ok = true;
        while (done < bytes->size()) {
            // Each pread starts at the running offset. EINTR retries the same read, and any other
            // error ends the loop with a failure.
            const ssize_t n = ::pread(fd, bytes->data() + done, size_t(bytes->size() - done), off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result = failure(QString::fromLocal8Bit(std::strerror(errno)));
                break;
            }
            if (n == 0)
                break; // shrunk meanwhile: the reader judges what is there
            done += n;
        }
        // Trims the buffer to what was actually read, on success and on failure alike.
        bytes->truncate(done);
    }
    ::close(fd);
    return result;
}

Result load(const QString &path, Outline &outline)
{
    QByteArray image;
    const Result read = readRegularFile(path, MaximumFileSize, &image);
    if (!read.ok)
        return read;
    const PdbReader::Result parsed = PdbReader::read(image, outline);
    return {parsed.ok, parsed.message, parsed.detail};
}

Result save(const QString &path, Outline &outline)
{
    const QFileInfo target(path);
    // A file without its owner's write permission counts as read-only, for
    // every user, like the read-only attribute it stands in for.
    if (target.exists() && (!target.isWritable() || !(target.permissions() & QFileDevice::WriteOwner))) {
        const QString readOnly = QStringLiteral("Cannot overwrite the file as it is Read-Only.");
        return {false, readOnly, readOnly};
    }
    const PdbWriter::Result written = PdbWriter::write(outline);
    if (!written.ok)
        return {false, written.message, written.message};
    const platform::DurableFile::Result saved = platform::DurableFile().write(path, written.image);
    if (!saved.ok)
        return failure(saved.error);
    return {true, {}, {}};
}

} // namespace quillmere::PdbFile
