#pragma once

#include <QByteArray>
#include <QString>

namespace stockharbour {

// File steps that survive a crash or power cut once they return true.
namespace DurableFile {

// Writes `bytes` to `path` (created or truncated) and flushes them to disk.
bool writeAndSync(const QString &path, const QByteArray &bytes);
// Writes `bytes` through an open descriptor and flushes them; the
// descriptor stays open.
bool writeAndSync(int fd, const QByteArray &bytes);
// Writes through a temporary file in the same folder and renames it over
// `path`, so readers see either the old or the new content.
bool replace(const QString &path, const QByteArray &bytes);
// Flushes a folder's entries (after renames, links, deletions).
bool syncFolder(const QString &folder);
bool syncFolderOf(const QString &path);

} // namespace DurableFile

} // namespace stockharbour
