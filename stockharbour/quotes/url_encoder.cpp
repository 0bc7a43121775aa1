/*
 * Percent-encodes text after converting it to the Cp1252 code page, one byte at a time, using an
 * upper-case hex table.
 */
#include "stockharbour/quotes/url_encoder.h"

#include "platform/core/text_codec.h"

namespace stockharbour {

QByteArray encodeUrlText(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = platform::Cp1252::fromUnicode(text);
    QByteArray out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out.append(ch);
        } else if (c == ' ') {
            out.append('+');
        } else {
            // Example: "A B&" gives "A+B%26"; each byte takes at most three output bytes, which is
            // what the reserve allows for.
            out.append('%');
            out.append(hex[c >> 4]);
            out.append(hex[c & 0x0F]);
        }
    }
    return out;
}

} // namespace stockharbour
