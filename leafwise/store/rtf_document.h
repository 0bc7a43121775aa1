#pragma once

#include "leafwise/store/rtf_parser.h"

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace leafwise {

// Note bodies as RTF. Reading replaces the document's content; a body that
// is not RTF is loaded as plain text. Damaged RTF loads as much as could be
// read, and the result says what was wrong. Both need a QGuiApplication
// (fonts), as any rich-text document does.
RtfParseResult readRtf(const QString &rtf, QTextDocument &document);

// Writes what the editor can set: font name and size, bold, italic,
// underline, strike-through, colour, paragraphs with alignment, indents and
// tab stops, tabs and line breaks. Plain 7-bit RTF: code page 1252
// characters as \'hh, all others as \uN with "?" as fallback.
QString writeRtf(const QTextDocument &document);

} // namespace leafwise
