#include "quillmere/model/database_header.h"

#include <QTimeZone>

#include <algorithm>

namespace quillmere {

DatabaseHeader DatabaseHeader::forNewOutline(const QDateTime &now)
{
    DatabaseHeader header;
    const quint32 seconds = handheldSeconds(now);
    header.creationDate = seconds;
    header.modificationDate = seconds;
    header.backupDate = seconds;
    return header;
}

quint32 DatabaseHeader::handheldSeconds(const QDateTime &localTime)
{
    // The handheld counts local wall-clock seconds, so the local fields are
    // measured as if they were UTC.
    const QDateTime wall(localTime.date(), localTime.time(), QTimeZone::utc());
    const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), QTimeZone::utc());
    const qint64 seconds = epoch.secsTo(wall);
    return quint32(std::clamp<qint64>(seconds, 0, 0xFFFFFFFFLL));
}

} // namespace quillmere
