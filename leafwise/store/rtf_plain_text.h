#pragma once

#include <QString>

namespace leafwise {

// The text a rich-text control shows for a note body: paragraphs joined by
// "\n", line breaks as "\n", no-break spaces as blanks. A body that is not
// RTF is its own text.
QString rtfToPlainText(const QString &body);

} // namespace leafwise
