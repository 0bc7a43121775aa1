/*
 * Manages the picture files of image items, named as the data file path plus ".b" and a number.
 * newPath picks an unused name, and write creates the file as a BMP. readFile and load read it
 * back within RegularFile's bitmap size limit. locate resolves a stored path. sweep deletes the
 * numbered files that no item uses, with belongsTo deciding which names count.
 */
#include "clipsheaf/model/bitmap_files.h"

#include "clipsheaf/model/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace clipsheaf::BitmapFiles {

QString newPath(const QString &dataFilePath, std::mt19937 &random)
{
    const QString stem = dataFilePath + QStringLiteral(".b");
    std::uniform_int_distribution<int> pick(0, 999);
    // 4000 random tries over 1000 numbers. After that, counting up from 0 returns the lowest free
    // number.
    for (int attempt = 0; attempt < 4000; ++attempt) {
        const QString candidate = stem + QString::number(pick(random));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    for (int n = 0;; ++n) {
        const QString candidate = stem + QString::number(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

bool write(const QString &path, const QImage &picture)
{
    if (picture.isNull())
        return false;
    QFile file(path);
    // NewOnly fails if the name was taken after newPath checked it, so an existing file is never
    // overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // A half-written file is removed rather than left behind.
    if (!picture.save(&file, "BMP") || !file.flush()) {
        file.close();
        QFile::remove(path);
        return false;
    }
    return true;
}

std::optional<QByteArray> readFile(const QString &path)
{
    if (path.trimmed().isEmpty())
        return std::nullopt;
    RegularFile::Outcome read = RegularFile::read(path, RegularFile::kMaximumBitmapFileSize);
    if (!read.ok())
        return std::nullopt;
    return std::move(read.bytes);
}

std::optional<QImage> load(const QString &path)
{
    const auto bytes = readFile(path);
    if (!bytes)
        return std::nullopt;
    QImage image;
    // The format is detected from the bytes, not from the file name.
    if (!image.loadFromData(*bytes) || image.isNull())
        return std::nullopt;
    return image;
}

QString locate(const QString &storedPath, const QString &dataFilePath)
{
    if (storedPath.trimmed().isEmpty())
        return QString();
    const QFileInfo stored(storedPath);
    // An absolute stored path is used as it is when the file exists.
    if (stored.isAbsolute() && stored.exists())
        return stored.absoluteFilePath();
    if (dataFilePath.isEmpty())
        return QString();
    // Both separators are cut, so "C:\x\data.db.b12" gives "data.db.b12", and only a bare name is
    // looked up beside the data file.
    const qsizetype cut = std::max(storedPath.lastIndexOf(QLatin1Char('/')), storedPath.lastIndexOf(QLatin1Char('\\')));
    const QString name = storedPath.mid(cut + 1);
    // These would name a folder rather than a file beside the data file.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    const QString beside = QFileInfo(dataFilePath).absoluteDir().absoluteFilePath(name);
    return QFileInfo::exists(beside) ? beside : QString();
}

bool belongsTo(const QString &dataFileName, const QString &fileName)
{
    const QString prefix = dataFileName + QStringLiteral(".b");
    // At least one character must follow the prefix.
    if (fileName.size() <= prefix.size() || !fileName.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < fileName.size(); ++i) {
        // isDigit also accepts digits from other scripts; the range check keeps ASCII 0–9 only. So
        // "data.db.b12" counts and "data.db.b1a" does not.
        if (!fileName[i].isDigit() || fileName[i].unicode() > u'9')
            return false;
    }
    return true;
}

QStringList sweep(const QString &dataFilePath, const QSet<QString> &pathsInUse)
{
    const QFileInfo data(dataFilePath);
    const QDir folder = data.absoluteDir();
    const QString dataName = data.fileName();
    QStringList deleted;
    // Hidden files are included, so a data file whose name starts with a dot still finds its
    // pictures.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (!belongsTo(dataName, name))
            continue;
        const QString full = folder.absoluteFilePath(name);
        // pathsInUse must hold absolute paths in the same form that absoluteFilePath gives. A
        // failed remove is left out of the result.
        if (!pathsInUse.contains(full) && QFile::remove(full))
            deleted.append(full);
    }
    return deleted;
}

} // namespace clipsheaf::BitmapFiles
