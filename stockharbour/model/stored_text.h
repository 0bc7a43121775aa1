#pragma once

#include <QString>

namespace stockharbour {

// Whether a text survives the data file unchanged: the file keeps texts in
// its 8-bit code page, which holds only some characters. Input that does not
// fit is refused with a message rather than stored with '?' in its place.
namespace StoredText {

// True when every character of `text` has a byte in the code page.
bool fits(const QString &text);
// The position of the first character without a byte, or -1 when it fits.
qsizetype firstUnfit(const QString &text);
// The message a dialog shows for a text that does not fit, naming the first
// such character; empty when the text fits.
QString unfitMessage(const QString &text);

} // namespace StoredText

} // namespace stockharbour
