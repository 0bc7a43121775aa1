#pragma once

#include <QString>

namespace quillmere {

class Outline;

// Loading and saving an outline database file.
namespace PdbFile {

struct Result {
    bool ok = false;
    QString message; // for the user
    QString detail; // what exactly failed
};

// The outline is replaced only when the whole file was read. Only regular
// files of a size an outline database can have are read.
Result load(const QString &path, Outline &outline);
// The whole file, when it is a regular file no larger than `maximumSize`:
// the open never waits for a writer on a FIFO, anything but a regular file
// is refused after it, and a larger file before any of it is read.
Result readRegularFile(const QString &path, qint64 maximumSize, QByteArray *bytes);
// Replaces the file durably (platform::DurableFile): a failed save leaves
// the old file; a link is written through; a writable file in a folder the
// user cannot write is written in place.
Result save(const QString &path, Outline &outline);

} // namespace PdbFile

} // namespace quillmere
