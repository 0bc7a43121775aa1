/*
 * Helpers for file tests: running work as a non-root user, reading inode numbers, and making paths
 * a reader should refuse.
 */
#include "platform/testing/file_system_cases.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::testing {

bool asPlainUser(const std::function<bool()> &work)
{
    if (::geteuid() != 0)
        return work();
    // As root, work runs in a forked child; setgid comes before setuid because, once the user id
    // is dropped, the group can no longer be changed.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool ok = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && work();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A crash, a signal or a failed switch of ids all give false; only exit status 0 counts as
    // success.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ino_t inodeOf(const QString &path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

std::vector<RefusedPath> pathsReadersRefuse(const QTemporaryDir &dir, const QString &suffix)
{
    const QString fifo = dir.filePath("fifo" + suffix), huge = dir.filePath("huge" + suffix);
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0) {
        ADD_FAILURE() << "cannot make the FIFO " << fifo.toStdString();
        return {};
    }
    QFile f(huge);
    // resize to 1 << 30 bytes (1 GiB) without writing any data, so the file is sparse.
    if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(1) << 30)) {
        ADD_FAILURE() << "cannot make the sparse file " << huge.toStdString();
        return {};
    }
    return {{fifo, "not a regular file"}, {dir.path(), "not a regular file"}, {huge, "too large"}};
}

} // namespace platform::testing
