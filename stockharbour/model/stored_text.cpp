/*
 * Tests texts against the data file's code page one UTF-16 unit at a time; fits and unfitMessage
 * both build on the index that firstUnfit returns, so all three agree on which character is the
 * first to fail.
 */
#include "stockharbour/model/stored_text.h"

#include "platform/core/text_codec.h"

namespace stockharbour::StoredText {

qsizetype firstUnfit(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (platform::Cp1252::charToByte(text[i]) < 0)
            return i;
    }
    return -1;
}

bool fits(const QString &text)
{
    return firstUnfit(text) < 0;
}

QString unfitMessage(const QString &text)
{
    const qsizetype at = firstUnfit(text);
    if (at < 0)
        return {};
    // A character outside the basic plane is two code units; name it whole.
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
    // The code is printed in upper-case hex padded to at least four digits: 0x3A9 gives "03A9",
    // while 0x1F600 stays "1F600".
    return QStringLiteral("The character \"%1\" (U+%2) cannot be stored in the data file. Please use other characters.")
        .arg(text.mid(at, pair ? 2 : 1), QString::number(uint(code), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace stockharbour::StoredText
