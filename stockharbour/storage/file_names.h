#pragma once

#include <QDate>
#include <QString>

namespace stockharbour {

namespace FileNames {

// "<folder>/Stocks<n>.shd" for the first n = 1, 2, ... that does not exist.
QString proposeNewDataFile(const QString &folder);
// "Mar-03-2000.shs": short month name, day, year.
QString snapshotName(const QDate &date);
// "<portfolio name>.csv"
QString exportName(const QString &portfolioName);

// A file in the default data folder (folder compared ignoring case) is
// recorded by its bare name, any other by its full path.
QString recentEntry(const QString &path, const QString &defaultFolder);
QString expandRecentEntry(const QString &entry, const QString &defaultFolder);

} // namespace FileNames

} // namespace stockharbour
