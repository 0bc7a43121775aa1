/*
 * Reads and writes the data file's tagged values. StreamWriter appends a tag and a little-endian
 * payload to a byte array the caller owns. StreamReader walks a borrowed buffer with one position,
 * checks every length through need, and throws EStreamError on a short buffer or an unexpected
 * tag. Numbers go through the 80-bit extended helpers and text through the code-page helpers, so
 * reading a value mirrors the way it was written. skipValue lets a reader step over values it does
 * not use, nested lists and collections included.
 */
#include "stockharbour/storage/component_stream.h"

#include "platform/core/text_codec.h"

#include <QtEndian>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace stockharbour {

// Mantissas are cast to and from a 64-bit integer, which is exact only when long double has 64
// mantissa bits.
static_assert(LDBL_MANT_DIG == 64, "the data file's 80-bit floats need a 64-bit mantissa long double");

namespace {
// Bounds the recursion of skipValue on nested lists and collections.
constexpr int kMaxSkipDepth = 32;
} // namespace

void encodeExtended(long double value, unsigned char out[10])
{
    // Zero keeps mantissa and exponent at 0 and sets only the sign bit, so -0 round-trips.
    quint64 mantissa = 0;
    quint16 exponentSign = 0;
    if (std::signbit(value))
        exponentSign = 0x8000;
    const long double magnitude = std::fabs(value);
    if (std::isnan(value)) {
        exponentSign |= 0x7FFF;
        mantissa = 0xC000000000000000ULL;
    } else if (std::isinf(value)) {
        exponentSign |= 0x7FFF;
        mantissa = 0x8000000000000000ULL;
    } else if (magnitude != 0) {
        int exponent = 0;
        const long double fraction = std::frexp(magnitude, &exponent); // [0.5, 1)
        // frexp gives magnitude = fraction × 2^exponent, with fraction in [0.5, 1). The stored
        // form has an explicit integer bit and means mantissa × 2^(biased − 16383 − 63). Example:
        // 1.0 gives fraction 0.5, exponent 1, biased 16383 and mantissa 2^63.
        int biased = exponent - 1 + 16383;
        if (biased <= 0) {
            // Subnormal: the integer bit is clear and the exponent field 0.
            mantissa = static_cast<quint64>(std::ldexp(magnitude, 16382 + 63));
            biased = 0;
        } else {
            mantissa = static_cast<quint64>(std::ldexp(fraction, 64));
        }
        exponentSign |= static_cast<quint16>(biased);
    }
    qToLittleEndian(mantissa, out);
    qToLittleEndian(exponentSign, out + 8);
}

long double decodeExtended(const unsigned char in[10])
{
    const quint64 mantissa = qFromLittleEndian<quint64>(in);
    const quint16 exponentSign = qFromLittleEndian<quint16>(in + 8);
    const bool negative = exponentSign & 0x8000;
    const int exponent = exponentSign & 0x7FFF;
    long double value = 0;
    if (exponent == 0x7FFF) {
        // An exponent field of 0x7FFF with no fraction bits below the integer bit is infinity;
        // anything else is NaN.
        value = (mantissa << 1) == 0 ? HUGE_VALL : NAN;
    } else {
        // An exponent field of 0 is read as 1, so subnormals scale by the same power that
        // encodeExtended used.
        const int shift = (exponent == 0 ? 1 : exponent) - 16383 - 63;
        value = std::ldexp(static_cast<long double>(mantissa), shift);
    }
    return negative ? -value : value;
}

QByteArray encodeText(const QString &text)
{
    // Latin-1 agrees with the code page except in 0x80..0x9F.
    bool plain = true;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u > 0xFF || (u >= 0x80 && u < 0xA0)) {
            plain = false;
            break;
        }
    }
    return plain ? text.toLatin1() : platform::Cp1252::fromUnicode(text);
}

QString decodeText(const char *data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        // A single byte in 0x80..0x9F sends the whole buffer through the code page; otherwise
        // Latin-1 decodes it the same way.
        if (b >= 0x80 && b < 0xA0)
            return platform::Cp1252::toUnicode(data, size);
    }
    return QString::fromLatin1(data, size);
}

void StreamWriter::integer(qint32 value)
{
    // Example: 100 is vaInt8 with byte 0x64, 200 is vaInt16 with bytes C8 00, and 70000 is
    // vaInt32.
    if (value >= -128 && value <= 127) {
        tag(vaInt8);
        m_out.append(static_cast<char>(value));
    } else if (value >= -32768 && value <= 32767) {
        tag(vaInt16);
        char bytes[2];
        qToLittleEndian(static_cast<qint16>(value), bytes);
        m_out.append(bytes, 2);
    } else {
        tag(vaInt32);
        char bytes[4];
        qToLittleEndian(value, bytes);
        m_out.append(bytes, 4);
    }
}

void StreamWriter::extended(long double value)
{
    tag(vaExtended);
    unsigned char bytes[10];
    encodeExtended(value, bytes);
    m_out.append(reinterpret_cast<const char *>(bytes), 10);
}

void StreamWriter::string(const QString &value)
{
    const QByteArray bytes = encodeText(value);
    // The limit counts encoded bytes, not characters; a 300-byte text gets vaLString and a 4-byte
    // length.
    if (bytes.size() <= 255) {
        tag(vaString);
        m_out.append(static_cast<char>(bytes.size()));
    } else {
        tag(vaLString);
        char length[4];
        qToLittleEndian(static_cast<qint32>(bytes.size()), length);
        m_out.append(length, 4);
    }
    m_out.append(bytes);
}

void StreamWriter::ident(const QString &name)
{
    tag(vaIdent);
    // Longer names are cut to 255 bytes so that the length fits in one byte.
    const QByteArray bytes = name.toLatin1().left(255);
    m_out.append(static_cast<char>(bytes.size()));
    m_out.append(bytes);
}

void StreamWriter::propertyName(const char *name)
{
    const auto length = std::strlen(name);
    m_out.append(static_cast<char>(length));
    m_out.append(name, static_cast<qsizetype>(length));
}

void StreamReader::need(qsizetype bytes) const
{
    // Comparing against the remaining size avoids overflowing m_pos + bytes. A negative count,
    // such as a vaLString length below zero, is rejected as well.
    if (bytes < 0 || m_size - m_pos < bytes)
        throw EStreamError("Unexpected end of file");
}

ValueTag StreamReader::peekTag() const
{
    need(1);
    return static_cast<ValueTag>(static_cast<quint8>(m_data[m_pos]));
}

ValueTag StreamReader::readTag()
{
    const ValueTag t = peekTag();
    ++m_pos;
    return t;
}

void StreamReader::expectTag(ValueTag t)
{
    // The tag is consumed even when it does not match.
    if (readTag() != t)
        throw EStreamError("Invalid stream format");
}

qint32 StreamReader::readInteger()
{
    switch (readTag()) {
    case vaInt8:
        need(1);
        // The cast sign-extends, so byte 0xFF reads as -1.
        return static_cast<qint8>(m_data[m_pos++]);
    case vaInt16: {
        need(2);
        const qint16 v = qFromLittleEndian<qint16>(m_data + m_pos);
        m_pos += 2;
        return v;
    }
    case vaInt32: {
        need(4);
        const qint32 v = qFromLittleEndian<qint32>(m_data + m_pos);
        m_pos += 4;
        return v;
    }
    default:
        throw EStreamError("Invalid property value");
    }
}

long double StreamReader::readNumber()
{
    const ValueTag t = peekTag();
    // The tag is only peeked here, so readInteger can consume it itself; the extended path skips
    // the tag below.
    if (isIntegerTag(t))
        return readInteger();
    if (t != vaExtended)
        throw EStreamError("Invalid property value");
    ++m_pos;
    need(10);
    const long double v = decodeExtended(reinterpret_cast<const unsigned char *>(m_data + m_pos));
    m_pos += 10;
    return v;
}

QString StreamReader::readString()
{
    qsizetype length = 0;
    switch (readTag()) {
    case vaString:
        need(1);
        length = static_cast<quint8>(m_data[m_pos++]);
        break;
    case vaLString:
        need(4);
        length = qFromLittleEndian<qint32>(m_data + m_pos);
        m_pos += 4;
        break;
    default:
        throw EStreamError("Invalid property value");
    }
    // Checks the declared length before the text is decoded, so a length beyond the buffer throws
    // instead of reading past it.
    need(length);
    QString text = decodeText(m_data + m_pos, length);
    m_pos += length;
    return text;
}

QString StreamReader::readIdent()
{
    expectTag(vaIdent);
    need(1);
    const qsizetype length = static_cast<quint8>(m_data[m_pos++]);
    need(length);
    QString text = QString::fromLatin1(m_data + m_pos, length);
    m_pos += length;
    return text;
}

bool StreamReader::readBoolean()
{
    switch (readTag()) {
    case vaTrue:
        return true;
    case vaFalse:
        return false;
    default:
        throw EStreamError("Invalid property value");
    }
}

QByteArray StreamReader::readPropertyName()
{
    need(1);
    const qsizetype length = static_cast<quint8>(m_data[m_pos++]);
    need(length);
    QByteArray name(m_data + m_pos, length);
    m_pos += length;
    return name;
}

QByteArrayView StreamReader::readPropertyNameView()
{
    need(1);
    const qsizetype length = static_cast<quint8>(m_data[m_pos++]);
    need(length);
    QByteArrayView name(m_data + m_pos, length);
    m_pos += length;
    return name;
}

void StreamReader::expectSignature()
{
    need(4);
    // Only the four signature bytes that StreamWriter::signature writes are accepted; anything
    // else throws.
    if (std::memcmp(m_data + m_pos, "TPF0", 4) != 0)
        throw EStreamError("Invalid stream format");
    m_pos += 4;
}

void StreamReader::skipValue(int depth)
{
    if (depth > kMaxSkipDepth)
        throw EStreamError("Invalid stream format");
    const ValueTag t = peekTag();
    switch (t) {
    case vaNull:
    case vaFalse:
    case vaTrue:
        ++m_pos;
        return;
    case vaInt8:
    case vaInt16:
    case vaInt32:
        readInteger();
        return;
    case vaExtended:
        readNumber();
        return;
    case vaString:
    case vaLString:
        readString();
        return;
    case vaIdent:
        readIdent();
        return;
    case vaList:
        ++m_pos;
        // A list is a run of values up to a vaNull terminator, which the second increment
        // consumes.
        while (peekTag() != vaNull)
            skipValue(depth + 1);
        ++m_pos;
        return;
    case vaCollection:
        ++m_pos;
        // A collection is a run of items up to vaNull. Each item may start with an integer and
        // then holds a vaList of name and value pairs ended by vaNull.
        while (peekTag() != vaNull) {
            if (isIntegerTag(peekTag()))
                readInteger();
            expectTag(vaList);
            while (peekTag() != vaNull) {
                readPropertyName();
                skipValue(depth + 1);
            }
            // Consumes the item's terminator; the increment after the loop consumes the
            // collection's.
            ++m_pos;
        }
        ++m_pos;
        return;
    // Any tag without a skip rule here makes the stream invalid.
    default:
        throw EStreamError("Invalid stream format");
    }
}

} // namespace stockharbour
