#pragma once

// Hand-made database images for the reader and writer tests.

#include "quillmere/pdb/pdb_format.h"

#include <QByteArray>
#include <QtEndian>

#include <vector>

namespace quillmere::testing {

// Where a test looks in an image. The database header's fields are the
// program's own (PdbFormat::...At); the record list and the records are
// named here, as the reader and writer lay them out.
namespace at {
using namespace PdbFormat;

// Record list entry i: the record's offset, then its attribute byte (which
// carries the category in record 0).
constexpr int entry(int i)
{
    return HeaderSize + EntrySize * i;
}
constexpr int EntryOffset = 0;
constexpr int EntryAttributes = 4;

// Record 0, the tree header: flags, top-level item count, five reserved
// words, one numbering style byte per level, then the tree note.
constexpr int TreeFlags = 0;
constexpr int TreeTopLevel = 2;
constexpr int TreeReserved = 4;
constexpr int TreeStyles = 14;
constexpr int TreeNote = HeaderRecordFixedSize;

// An item record: 16 bytes of attributes, then title and note.
constexpr int ItemFlags = 0;
constexpr int ItemPosition = 2;
constexpr int ItemChildren = 4;
constexpr int ItemStartDate = 6;
constexpr int ItemDueDate = 8;
constexpr int ItemEndRepeat = 10;
constexpr int ItemCompletion = 14;
constexpr int ItemLevel = 15;
constexpr int ItemTitle = 16;
} // namespace at

inline quint16 wordAt(const QByteArray &b, int offset)
{
    return qFromBigEndian<quint16>(b.constData() + offset);
}
inline quint32 dwordAt(const QByteArray &b, int offset)
{
    return qFromBigEndian<quint32>(b.constData() + offset);
}
// The offset record i starts at, as the record list says.
inline int recordAt(const QByteArray &b, int i)
{
    return int(dwordAt(b, at::entry(i) + at::EntryOffset));
}

inline void putWord(QByteArray &b, int offset, quint16 v)
{
    qToBigEndian(v, b.data() + offset);
}
inline void putDword(QByteArray &b, int offset, quint32 v)
{
    qToBigEndian(v, b.data() + offset);
}

inline QByteArray word(quint16 v)
{
    QByteArray b(2, '\0');
    putWord(b, 0, v);
    return b;
}

// The 22-byte tree header record plus the note bytes given (with NUL).
inline QByteArray headerRecord(quint16 flags, quint16 topLevel, const QByteArray &noteWithNul = QByteArray(1, '\0'))
{
    QByteArray r(at::TreeNote, '\0');
    putWord(r, at::TreeFlags, flags);
    putWord(r, at::TreeTopLevel, topLevel);
    for (int i = 0; i < 5; ++i)
        putWord(r, at::TreeReserved + 2 * i, 0xFFFF);
    return r + noteWithNul;
}

struct ItemFields {
    quint16 flags = 0;
    quint16 children = 0;
    quint16 start = 0xFFFF;
    quint16 due = 0xFFFF;
    quint8 completion = 0;
};

inline QByteArray itemRecord(const ItemFields &f, const QByteArray &title = {}, const QByteArray &note = {})
{
    QByteArray r(at::ItemTitle, '\0');
    putWord(r, at::ItemFlags, f.flags);
    putWord(r, at::ItemPosition, 1);
    putWord(r, at::ItemChildren, f.children);
    putWord(r, at::ItemStartDate, f.start);
    putWord(r, at::ItemDueDate, f.due);
    putWord(r, at::ItemEndRepeat, 0xFFFF);
    r[at::ItemCompletion] = char(f.completion);
    return r + title + QByteArray(1, '\0') + note + QByteArray(1, '\0');
}

struct ImageOptions {
    QByteArray type = "Data";
    QByteArray creator = "QMLW";
    quint32 appInfo = 0;
    quint8 category = 0;
    // When set, replaces the computed record offsets.
    std::vector<quint32> offsets;
};

inline ImageOptions withType(const QByteArray &type, const QByteArray &creator = "QMLW")
{
    ImageOptions o;
    o.type = type;
    o.creator = creator;
    return o;
}

inline ImageOptions withCategory(quint8 category)
{
    ImageOptions o;
    o.category = category;
    return o;
}

inline ImageOptions withOffsets(std::vector<quint32> offsets)
{
    ImageOptions o;
    o.offsets = std::move(offsets);
    return o;
}

inline QByteArray image(const std::vector<QByteArray> &records, const ImageOptions &o = ImageOptions())
{
    const int n = int(records.size());
    QByteArray b(at::entry(n), '\0');
    b.replace(at::NameAt, 8, QByteArray("QM_Test\0", 8));
    putWord(b, at::AttributesAt, 0x0008);
    putDword(b, at::CreationDateAt, 3900000000u);
    putDword(b, at::ModificationDateAt, 3900000001u);
    putDword(b, at::BackupDateAt, 3900000002u);
    putDword(b, at::ModificationNumberAt, 7);
    putDword(b, at::AppInfoAt, o.appInfo);
    b.replace(at::TypeAt, 4, o.type);
    b.replace(at::CreatorAt, 4, o.creator);
    putDword(b, at::UniqueIdSeedAt, 0x1234);
    putWord(b, at::RecordCountAt, quint16(n));
    quint32 offset = quint32(b.size());
    for (int i = 0; i < n; ++i) {
        const quint32 recordOffset = size_t(i) < o.offsets.size() ? o.offsets[size_t(i)] : offset;
        putDword(b, at::entry(i) + at::EntryOffset, recordOffset);
        offset += quint32(records[size_t(i)].size());
    }
    if (n > 0)
        b[at::entry(0) + at::EntryAttributes] = char(o.category);
    for (const QByteArray &r : records)
        b += r;
    return b;
}

} // namespace quillmere::testing
