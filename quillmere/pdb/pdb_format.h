/*
 * Byte sizes, header field offsets and four-byte tags of the record database, shared by the
 * outline reader and writer and by the category reader.
 */
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// Layout constants of the handheld record database as this program uses it.
namespace quillmere::PdbFormat {

// The record list starts right after the 16-bit record count at offset 76.
constexpr int HeaderSize = 78;
// Each list entry is a 32-bit record offset followed by four more bytes.
constexpr int EntrySize = 8;
constexpr int MinimumFileSize = 80;
constexpr int HeaderRecordFixedSize = 22;
constexpr int MaxRecords = 0xFFFF;
constexpr QByteArrayView OutlineType = "Data";
constexpr QByteArrayView Creator = "QMLW";
constexpr QByteArrayView CategoryType = "STAt";

// Header field offsets.
constexpr int NameAt = 0;
// The database name occupies bytes 0 to 31.
constexpr int AttributesAt = 32;
constexpr int VersionAt = 34;
constexpr int CreationDateAt = 36;
constexpr int ModificationDateAt = 40;
constexpr int BackupDateAt = 44;
constexpr int ModificationNumberAt = 48;
constexpr int AppInfoAt = 52;
constexpr int SortInfoAt = 56;
constexpr int TypeAt = 60;
constexpr int CreatorAt = 64;
constexpr int UniqueIdSeedAt = 68;
constexpr int NextRecordListAt = 72;
constexpr int RecordCountAt = 76;

} // namespace quillmere::PdbFormat
