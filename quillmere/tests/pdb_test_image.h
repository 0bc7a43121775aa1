#pragma once

// Hand-made database images for the reader and writer tests.

#include <QByteArray>
#include <QtEndian>

#include <vector>

namespace quillmere::testing {

inline void putWord(QByteArray &b, int at, quint16 v)
{
    qToBigEndian(v, b.data() + at);
}
inline void putDword(QByteArray &b, int at, quint32 v)
{
    qToBigEndian(v, b.data() + at);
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
    QByteArray r(22, '\0');
    putWord(r, 0, flags);
    putWord(r, 2, topLevel);
    for (int i = 0; i < 5; ++i)
        putWord(r, 4 + 2 * i, 0xFFFF);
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
    QByteArray r(16, '\0');
    putWord(r, 0, f.flags);
    putWord(r, 2, 1);
    putWord(r, 4, f.children);
    putWord(r, 6, f.start);
    putWord(r, 8, f.due);
    putWord(r, 10, 0xFFFF);
    r[14] = char(f.completion);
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
    QByteArray b(78 + 8 * n, '\0');
    b.replace(0, 8, QByteArray("QM_Test\0", 8));
    putWord(b, 32, 0x0008);
    putDword(b, 36, 3900000000u);
    putDword(b, 40, 3900000001u);
    putDword(b, 44, 3900000002u);
    putDword(b, 48, 7);
    putDword(b, 52, o.appInfo);
    b.replace(60, 4, o.type);
    b.replace(64, 4, o.creator);
    putDword(b, 68, 0x1234);
    putWord(b, 76, quint16(n));
    quint32 offset = quint32(b.size());
    for (int i = 0; i < n; ++i) {
        const quint32 at = size_t(i) < o.offsets.size() ? o.offsets[size_t(i)] : offset;
        putDword(b, 78 + 8 * i, at);
        offset += quint32(records[size_t(i)].size());
    }
    if (n > 0)
        b[78 + 4] = char(o.category);
    for (const QByteArray &r : records)
        b += r;
    return b;
}

} // namespace quillmere::testing
