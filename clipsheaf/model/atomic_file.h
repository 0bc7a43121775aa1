#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace clipsheaf {

// Replaces a file so that a crash at any moment leaves either the old or
// the new content whole: the bytes go to a temporary file beside it, are
// flushed to disk, and the temporary file is renamed over the target.
class AtomicFileWriter {
public:
    // Called once the temporary file is complete on disk, just before the
    // rename; lets a test stop the process at that moment.
    std::function<void()> beforeReplace;

    bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr) const;

    static QString temporaryPathFor(const QString &path);
};

// Flushes the file system that holds the folder (files written there without
// their own flush reach the disk).
void syncFolder(const QString &folder);

} // namespace clipsheaf
