#pragma once

#include <QByteArray>
#include <QString>

namespace clipsheaf {

// Reads a whole file only when it is a regular file no larger than a limit:
// the open never waits for a writer (a FIFO), devices and folders are
// refused, and a file far beyond any real one is refused before any of it
// is read.
namespace RegularFile {

// Far beyond any real data file or picture of the program.
inline constexpr qint64 kMaximumDataFileSize = qint64(256) << 20;
inline constexpr qint64 kMaximumBitmapFileSize = qint64(512) << 20;

enum class Status { Read, CannotOpen, NotRegular, TooLarge, ReadFailed };

struct Outcome {
    Status status = Status::CannotOpen;
    QByteArray bytes;
    qint64 size = 0; // the file's size when it was refused as too large
    QString error; // one line saying why, naming the file
    bool ok() const { return status == Status::Read; }
};

Outcome read(const QString &path, qint64 maximumSize);

} // namespace RegularFile
} // namespace clipsheaf
