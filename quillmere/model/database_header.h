#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace quillmere {

// The database header fields this program keeps as read and writes back
// unchanged (the name lives in TreeSettings). Dates count seconds since
// 1 January 1904, 00:00 local time.
struct DatabaseHeader {
    static constexpr quint16 BackupFlag = 0x0008;

    quint16 attributes = BackupFlag;
    quint16 version = 0;
    quint32 creationDate = 0;
    quint32 modificationDate = 0;
    quint32 backupDate = 0;
    quint32 modificationNumber = 0;
    quint32 uniqueIdSeed = 0;

    // A new outline's header: all three dates set to the given local time.
    static DatabaseHeader forNewOutline(const QDateTime &now = QDateTime::currentDateTime());
    // Local wall-clock time as seconds since 1904-01-01 00:00.
    static quint32 handheldSeconds(const QDateTime &localTime);

    bool operator==(const DatabaseHeader &) const = default;
};

} // namespace quillmere
