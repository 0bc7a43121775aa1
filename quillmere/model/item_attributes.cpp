/*
 * Reads and writes the 16-byte item block. Six big-endian words sit at offsets 0 to 10 and four
 * single bytes at 12 to 15, and fromBytes and toBytes share this layout so a block survives a read
 * and write unchanged.
 */
#include "quillmere/model/item_attributes.h"

#include <QtEndian>

namespace quillmere {

ItemAttributes ItemAttributes::fromBytes(const char *data)
{
    // The caller must supply at least Size bytes; nothing is checked here.
    const auto word = [data](int at) { return qFromBigEndian<quint16>(data + at); };
    ItemAttributes a;
    a.flags = word(0);
    a.siblingPosition = word(2);
    a.childCount = word(4);
    a.startDate = word(6);
    a.dueDate = word(8);
    a.endRepeatDate = word(10);
    // The cast to quint8 keeps bytes above 127 from being sign-extended where char is signed.
    a.repeatInterval = quint8(data[12]);
    a.repeatDay = quint8(data[13]);
    a.completion = quint8(data[14]);
    a.level = quint8(data[15]);
    return a;
}

void ItemAttributes::toBytes(char *out) const
{
    qToBigEndian<quint16>(flags, out);
    qToBigEndian<quint16>(siblingPosition, out + 2);
    qToBigEndian<quint16>(childCount, out + 4);
    qToBigEndian<quint16>(startDate, out + 6);
    qToBigEndian<quint16>(dueDate, out + 8);
    qToBigEndian<quint16>(endRepeatDate, out + 10);
    out[12] = char(repeatInterval);
    out[13] = char(repeatDay);
    out[14] = char(completion);
    out[15] = char(level);
}

bool ItemAttributes::passesStartDateTest() const
{
    // Values of 512 and above have a nonzero year field. 0x0021 (1904-01-01) fails, while 0xFFFF
    // has month 15 and passes.
    return startDate >= 512 && HandheldDate::month(startDate) != 0;
}

} // namespace quillmere
