#include "clipsheaf/model/ansi_text.h"

#include "platform/core/text_codec.h"

#include <cstring>

namespace clipsheaf {

QString decodeAnsi(const QByteArray &bytes)
{
    QString text = QString::fromLatin1(bytes);
    const char *src = bytes.constData();
    QChar *dst = nullptr;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        // Runs of plain ASCII are passed over eight bytes at a time.
        while (i + 8 <= size) {
            quint64 word;
            std::memcpy(&word, src + i, 8);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= size)
            break;
        const unsigned char b = static_cast<unsigned char>(src[i]);
        if ((b & 0xE0) == 0x80) { // 0x80 to 0x9F differ from Latin-1
            if (!dst)
                dst = text.data();
            dst[i] = platform::Cp1252::byteToChar(b);
        }
    }
    return text;
}

QByteArray encodeAnsi(QStringView text)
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
            const int b = platform::Cp1252::charToByte(src[i]);
            dst[i] = static_cast<char>(b < 0 ? '?' : b);
        }
    }
    return bytes;
}

bool fitsAnsi(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF) && platform::Cp1252::charToByte(c) < 0)
            return false;
    }
    return true;
}

qsizetype nextCrLf(QStringView text, qsizetype from)
{
    for (qsizetype at = from + 1; at < text.size();) {
        const qsizetype lf = text.indexOf(QLatin1Char('\n'), at);
        if (lf < 0)
            return -1;
        if (text[lf - 1] == QLatin1Char('\r'))
            return lf - 1;
        at = lf + 1;
    }
    return -1;
}

qsizetype countCrLf(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype at = nextCrLf(text, 0); at >= 0; at = nextCrLf(text, at + 2))
        ++count;
    return count;
}

} // namespace clipsheaf
