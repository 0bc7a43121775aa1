#include "clipsheaf/model/bitmap_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace clipsheaf::BitmapFiles {

QString newPath(const QString &dataFilePath, std::mt19937 &random)
{
    const QString stem = dataFilePath + QStringLiteral(".b");
    std::uniform_int_distribution<int> pick(0, 999);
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
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (!picture.save(&file, "BMP") || !file.flush()) {
        file.close();
        QFile::remove(path);
        return false;
    }
    return true;
}

std::optional<QImage> load(const QString &path)
{
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QImage image;
    if (!image.load(path) || image.isNull())
        return std::nullopt;
    return image;
}

bool belongsTo(const QString &dataFileName, const QString &fileName)
{
    const QString prefix = dataFileName + QStringLiteral(".b");
    if (fileName.size() <= prefix.size() || !fileName.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < fileName.size(); ++i) {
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
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (!belongsTo(dataName, name))
            continue;
        const QString full = folder.absoluteFilePath(name);
        if (!pathsInUse.contains(full) && QFile::remove(full))
            deleted.append(full);
    }
    return deleted;
}

} // namespace clipsheaf::BitmapFiles
