/*
 * Reads the header block of a raw mail message and decodes its subject and message id into text.
 * parseMailHeaders splits and unfolds field lines and rejects input that does not look like mail
 * headers. decodeHeaderText expands RFC 2047 encoded words in a value: encodedWordAt parses each
 * one, Base64 or decodeQ gives its bytes, and decodeCharset turns those into text. decodeCharset
 * handles common charsets directly and hands the rest to iconv; plain text is read as UTF-8,
 * falling back to Latin-1.
 */
#include "leafwise/services/mail_headers.h"

#include "platform/core/text_codec.h"

#include <QList>
#include <QStringDecoder>

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace leafwise {

namespace {

// Any invalid UTF-8 makes the whole input read as Latin-1, which cannot fail, so a byte run is
// never decoded partly each way.
QString bytesAsText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

std::optional<QString> iconvDecode(const QByteArray &bytes, const QByteArray &charset)
{
    // iconv_open returns (iconv_t)-1 for a charset it does not know; that becomes nullopt so the
    // caller rejects the encoded word.
    iconv_t cd = iconv_open("UTF-8", charset.constData());
    if (cd == reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1)))
        return std::nullopt;
    QByteArray in = bytes;
    QByteArray out(in.size() * 4 + 16, Qt::Uninitialized);
    char *inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
            // EILSEQ (an invalid sequence) and EINVAL (a sequence cut off at the end) skip one
            // byte. The three bytes written are the UTF-8 form of U+FFFD, and they are dropped
            // when the buffer lacks room. Any other error, such as a full output buffer, abandons
            // the decode.
            if (errno == EILSEQ || errno == EINVAL) {
                // A bad byte becomes a replacement mark; the rest still reads.
                ++inPtr;
                --inLeft;
                if (outLeft >= 3) {
                    *outPtr++ = char(0xEF);
                    *outPtr++ = char(0xBF);
                    *outPtr++ = char(0xBD);
                    outLeft -= 3;
                }
                continue;
            }
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    // Only the part of the buffer that iconv filled is kept.
    out.truncate(qsizetype(outPtr - out.data()));
    return QString::fromUtf8(out);
}

// Decodes RFC 2047 "Q" text: "_" is a space and "=XY" is the byte with hex value XY, so "caf=E9_x"
// gives c, a, f, byte 0xE9, space, x. An "=" not followed by two valid hex digits is kept as it
// is.
QByteArray decodeQ(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '_') {
            out += ' ';
        } else if (c == '=' && i + 2 < text.size()) {
            bool ok = false;
            const int value = text.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(value);
                i += 2;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// One "=?charset?enc?text?=" at `from`; its end and text, or nullopt.
std::optional<QString> encodedWordAt(const QByteArray &raw, qsizetype from, qsizetype *end)
{
    // For "=?UTF-8?Q?caf=C3=A9?=" at 0, q1 is 7 (the "?" after the charset), the encoding letter
    // is at 8, its closing "?" at 9, and the payload runs from 10 up to the "?=".
    if (!raw.mid(from, 2).startsWith("=?"))
        return std::nullopt;
    const qsizetype q1 = raw.indexOf('?', from + 2);
    if (q1 < 0 || q1 + 2 >= raw.size() || raw.at(q1 + 2) != '?')
        return std::nullopt;
    const qsizetype close = raw.indexOf("?=", q1 + 3);
    if (close < 0)
        return std::nullopt;
    QByteArray charset = raw.mid(from + 2, q1 - from - 2);
    const qsizetype language = charset.indexOf('*'); // RFC 2231 language tag
    if (language >= 0)
        charset.truncate(language);
    // OR with 0x20 lowercases an ASCII letter, so "B" and "Q" are accepted too.
    const char encoding = char(raw.at(q1 + 1) | 0x20);
    const QByteArray payload = raw.mid(q1 + 3, close - q1 - 3);
    // A payload containing a space is not taken as an encoded word and stays plain text.
    if (payload.contains(' '))
        return std::nullopt;
    QByteArray bytes;
    if (encoding == 'b') {
        const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        bytes = decoded.decoded;
    } else if (encoding == 'q') {
        bytes = decodeQ(payload);
    } else {
        return std::nullopt;
    }
    // An unknown charset rejects the whole word. *end is written only on success, so the caller
    // goes on scanning from the next byte.
    std::optional<QString> text = decodeCharset(bytes, charset);
    if (!text)
        return std::nullopt;
    *end = close + 2;
    return text;
}

} // namespace

std::optional<QString> decodeCharset(const QByteArray &bytes, const QByteArray &charset)
{
    // Names are compared trimmed and lowercased, so " UTF-8 " matches. ASCII takes the UTF-8 path,
    // and an empty name returns nullopt instead of reaching iconv.
    const QByteArray name = charset.trimmed().toLower();
    if (name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii")
        return bytesAsText(bytes);
    if (name == "iso-8859-1" || name == "latin1")
        return QString::fromLatin1(bytes);
    if (name == "windows-1252" || name == "cp1252")
        return platform::Cp1252::toUnicode(bytes);
    if (name.isEmpty())
        return std::nullopt;
    return iconvDecode(bytes, name);
}

QString decodeHeaderText(const QByteArray &raw)
{
    QString out;
    qsizetype i = 0;
    qsizetype plainStart = 0;
    bool lastWasEncoded = false;
    while (i < raw.size()) {
        qsizetype end = 0;
        if (raw.at(i) == '=') {
            if (std::optional<QString> word = encodedWordAt(raw, i, &end)) {
                const QByteArray between = raw.mid(plainStart, i - plainStart);
                // Whitespace between two adjacent encoded words is dropped, so "=?..?= =?..?="
                // joins into one run of text; any other plain text, including text before the
                // first encoded word, is kept.
                if (!(lastWasEncoded && between.trimmed().isEmpty()))
                    out += bytesAsText(between);
                out += *word;
                i = end;
                plainStart = end;
                lastWasEncoded = true;
                continue;
            }
        }
        // An "=" that does not open a valid encoded word is treated as plain text.
        ++i;
    }
    out += bytesAsText(raw.mid(plainStart));
    return out;
}

std::optional<MailHeaders> parseMailHeaders(const QByteArray &data)
{
    // The header block: field lines up to the first empty line.
    QList<QByteArray> fields;
    qsizetype pos = 0;
    bool ended = false;
    while (pos < data.size()) {
        // Lines may end in LF or CRLF; the block ends at the first empty line or at the end of the
        // data.
        qsizetype eol = data.indexOf('\n', pos);
        const qsizetype next = eol < 0 ? data.size() : eol + 1;
        QByteArray line = data.mid(pos, (eol < 0 ? data.size() : eol) - pos);
        if (line.endsWith('\r'))
            line.chop(1);
        pos = next;
        if (line.isEmpty()) {
            ended = true;
            break;
        }
        // A NUL byte in any header line rejects the whole input.
        if (line.contains('\0'))
            return std::nullopt;
        if (line.at(0) == ' ' || line.at(0) == '\t') {
            if (fields.isEmpty())
                return std::nullopt; // a continuation with nothing to continue
            // A folded line is appended without its line break and keeps its leading whitespace.
            fields.last() += line;
            continue;
        }
        // Skipped only before the first field; a later "From " line must pass the field checks.
        if (fields.isEmpty() && line.startsWith("From ")) // an mbox separator line
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return std::nullopt;
        // Field names must be printable ASCII with no spaces or control characters, and a line
        // starting with ":" is rejected.
        for (qsizetype k = 0; k < colon; ++k) {
            const char c = line.at(k);
            if (c <= ' ' || c > '~')
                return std::nullopt;
        }
        fields << line;
    }
    if (fields.isEmpty() || (!ended && pos < data.size()))
        return std::nullopt;
    MailHeaders headers;
    bool any = false;
    for (const QByteArray &field : fields) {
        const qsizetype colon = field.indexOf(':');
        const QByteArray name = field.left(colon).toLower();
        const QByteArray value = field.mid(colon + 1).trimmed();
        // Only the first Subject and the first Message-ID count, and later duplicates are ignored.
        // The subject is decoded and its whitespace collapsed.
        if (name == "subject" && headers.subject.isEmpty()) {
            headers.subject = decodeHeaderText(value).simplified();
            any = true;
        } else if (name == "message-id" && headers.messageId.isEmpty()) {
            // Keeps just the bracketed part, brackets included: "x <abc@d> y" gives "<abc@d>".
            // Without a proper "<...>" pair the whole value is kept.
            const qsizetype lt = value.indexOf('<');
            const qsizetype gt = value.indexOf('>', lt + 1);
            headers.messageId = QString::fromLatin1(lt >= 0 && gt > lt ? value.mid(lt, gt - lt + 1) : value);
            any = true;
        } else if (name == "from" || name == "date" || name == "to" || name == "received") {
            any = true;
        }
    }
    // Input with none of the recognised fields, such as arbitrary "key: value" text, is not taken
    // as mail headers.
    if (!any)
        return std::nullopt;
    return headers;
}

} // namespace leafwise
