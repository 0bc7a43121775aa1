#pragma once

// File system situations the file tests of every program share: another
// user's permissions, and paths a reader must refuse before reading them.

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <sys/types.h>
#include <vector>

namespace platform::testing {

// The user and group id of "nobody".
constexpr uid_t kNobody = 65534;

// Runs `work` as a user the folder's permissions apply to: as root, in a
// child process switched to "nobody" (root writes any folder); otherwise
// here. True when `work` returned true.
bool asPlainUser(const std::function<bool()> &work);

// The inode number of `path`; 0 when there is no such file.
ino_t inodeOf(const QString &path);

// A path a reader must refuse at once, and words its refusal contains.
struct RefusedPath {
    QString path;
    const char *says;
};
// A FIFO, a folder and a sparse file of 1 GiB (no disk space taken) in `dir`,
// the files named "fifo" and "huge" with this suffix. Empty, with a test
// failure, when they cannot be made.
std::vector<RefusedPath> pathsReadersRefuse(const QTemporaryDir &dir, const QString &suffix);

} // namespace platform::testing
