#pragma once

#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <random>

namespace clipsheaf {

// The separate bitmap files of image items: data file path + ".b" + number.
namespace BitmapFiles {

// A name not yet taken: a random number from 0 to 999 first; when those are
// all taken, the next free number above them.
QString newPath(const QString &dataFilePath, std::mt19937 &random);
bool write(const QString &path, const QImage &picture);
// Nothing when the file is missing, not a regular file of a picture's size,
// or not a picture.
std::optional<QImage> load(const QString &path);
// The file's bytes, read the same careful way; nothing when refused.
std::optional<QByteArray> readFile(const QString &path);
// The file an image item's stored path stands for: the path itself when it
// is there, otherwise a file of the same name in the data file's folder (so
// that files made elsewhere, with paths like "C:\...\data.db.b12", and
// data files moved with their pictures keep them). Empty when neither is.
QString locate(const QString &storedPath, const QString &dataFilePath);
// Whether a file name in the data file's folder is one of its bitmap files.
bool belongsTo(const QString &dataFileName, const QString &fileName);
// Deletes the data file's bitmap files whose full paths are not in use;
// returns the deleted paths.
QStringList sweep(const QString &dataFilePath, const QSet<QString> &pathsInUse);

} // namespace BitmapFiles
} // namespace clipsheaf
