/*
 * Converts between Unicode and a single-byte code page that agrees with Latin-1 except at 0x80 to
 * 0x9F, where the table gives each byte's character. Both directions start from Qt's Latin-1
 * conversion and patch only positions in that range, skipping ASCII runs a word at a time.
 */
#include "text_codec.h"

#include <array>
#include <cstring>

namespace platform::Cp1252 {

namespace {
// 0x80..0x9F; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

QChar byteToChar(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHighControls[byte - 0x80]);
    return QChar(byte);
}

int charToByte(QChar c)
{
    const char16_t u = c.unicode();
    // Code points below 0x80, and 0xA0 to 0xFF, are their own byte. Others are looked up in the
    // table, and -1 means no byte exists for them.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == u)
            return 0x80 + i;
    }
    return -1;
}

QString toUnicode(const char *data, qsizetype size)
{
    // Latin-1 agrees with the code page except at 0x80 to 0x9F.
    QString text = QString::fromLatin1(data, size);
    QChar *dst = nullptr;
    for (qsizetype i = 0; i < size; ++i) {
        // Runs of plain ASCII are passed over eight bytes at a time.
        while (i + 8 <= size) {
            quint64 word;
            std::memcpy(&word, data + i, 8);
            // The mask tests the top bit of each of the eight bytes; one set bit stops the skip,
            // and the bytes are then checked one by one.
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= size)
            break;
        const unsigned char b = static_cast<unsigned char>(data[i]);
        if ((b & 0xE0) == 0x80) {
            // The string is written through data() only once a byte needs patching.
            if (!dst)
                dst = text.data();
            dst[i] = byteToChar(b);
        }
    }
    return text;
}

QString toUnicode(const QByteArray &bytes)
{
    return toUnicode(bytes.constData(), bytes.size());
}

QByteArray fromUnicode(QStringView text)
{
    QByteArray bytes = text.toLatin1();
    const QChar *src = text.data();
    char *dst = nullptr;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        // Runs of plain ASCII are passed over four characters at a time.
        while (i + 4 <= size) {
            quint64 word;
            std::memcpy(&word, src + i, 8);
            // Each 16-bit lane is tested for any bit from 0x80 up, so four ASCII characters are
            // skipped together.
            if (word & 0xFF80FF80FF80FF80ULL)
                break;
            i += 4;
        }
        if (i >= size)
            break;
        const char16_t u = src[i].unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF)) {
            if (!dst)
                dst = bytes.data();
            const int b = charToByte(src[i]);
            // Characters with no byte become '?'; 0xA0 to 0xFF are already right from toLatin1().
            dst[i] = static_cast<char>(b < 0 ? '?' : b);
        }
    }
    return bytes;
}

bool fits(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF) && charToByte(c) < 0)
            return false;
    }
    return true;
}

} // namespace platform::Cp1252
