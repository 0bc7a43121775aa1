/*
 * Builds the file names the program proposes or records: new data files, snapshots, exports and
 * recent-file entries. recentEntry and expandRecentEntry work as a pair: an entry shortened
 * against a default folder is restored against that same folder.
 */
#include "stockharbour/storage/file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace stockharbour::FileNames {

namespace {
QString withoutTrailingSlash(QString folder)
{
    // The length check keeps a lone "/" as the root instead of chopping it to nothing.
    while (folder.length() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}
} // namespace

QString proposeNewDataFile(const QString &folder)
{
    const QString base = withoutTrailingSlash(folder);
    // Counts up from 1 until a name is free, so "Stocks1.shd" is tried first.
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1/Stocks%2.shd").arg(base).arg(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString snapshotName(const QDate &date)
{
    return QStringLiteral("%1-%2-%3.shs")
        .arg(QLocale().monthName(date.month(), QLocale::ShortFormat))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 2, 10, QLatin1Char('0'));
}

QString exportName(const QString &portfolioName)
{
    return portfolioName + QStringLiteral(".csv");
}

QString recentEntry(const QString &path, const QString &defaultFolder)
{
    const QFileInfo info(path);
    const QString folder = withoutTrailingSlash(QDir::cleanPath(info.absolutePath()));
    // Both sides are cleaned and compared ignoring case, so "/x/data/A.shd" against the default
    // "/x/Data/" yields "A.shd".
    if (folder.compare(withoutTrailingSlash(QDir::cleanPath(defaultFolder)), Qt::CaseInsensitive) == 0)
        return info.fileName();
    return path;
}

QString expandRecentEntry(const QString &entry, const QString &defaultFolder)
{
    // Any slash marks a full path. A bare name gets the default folder, so "A.shd" with "/x/Data/"
    // becomes "/x/Data/A.shd".
    if (entry.contains(QLatin1Char('/')))
        return entry;
    return withoutTrailingSlash(defaultFolder) + QLatin1Char('/') + entry;
}

} // namespace stockharbour::FileNames
