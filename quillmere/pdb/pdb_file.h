#pragma once

#include <QString>

namespace quillmere {

class Outline;

// Loading and saving an outline database file.
namespace PdbFile {

struct Result {
    bool ok = false;
    QString message; // for the user
    QString detail;  // what exactly failed
};

// The outline is replaced only when the whole file was read.
Result load(const QString &path, Outline &outline);
// Writes through a temporary file, so a failed save leaves the old file.
Result save(const QString &path, Outline &outline);

} // namespace PdbFile

} // namespace quillmere
