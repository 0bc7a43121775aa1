#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace leafwise {

// The few headers of a stored mail message that the folder browser needs,
// read with care: folded lines joined, encoded words decoded, any charset
// the system knows. A file that does not start with a header block is not
// a message.
struct MailHeaders {
    QString subject;
    QString messageId; // with its angle brackets, as the header has it
};

// nullopt when `data` does not begin with a well-formed header block.
std::optional<MailHeaders> parseMailHeaders(const QByteArray &data);

// Decodes "=?charset?B?...?=" and "=?charset?Q?...?=" words; blanks between
// two encoded words are dropped, other text is read as UTF-8 (Latin-1 when
// it is not valid UTF-8). A word that cannot be decoded stays as written.
QString decodeHeaderText(const QByteArray &raw);

// Bytes in a named charset as text; nullopt when the charset is unknown.
std::optional<QString> decodeCharset(const QByteArray &bytes, const QByteArray &charset);

} // namespace leafwise
