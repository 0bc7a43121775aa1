#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform {

// The 8-bit code page of the stored formats (Windows-1252). Every byte maps
// to one character and back, so files round-trip byte for byte; the five
// bytes the code page leaves undefined map to the C1 controls of the same
// value, so no byte is ever lost.
// Whole texts are converted in bulk: runs of plain ASCII (most of a data
// file) are passed over a machine word at a time.
namespace Cp1252 {
QString toUnicode(const QByteArray &bytes);
QString toUnicode(const char *data, qsizetype size);
// Characters the code page cannot hold become '?'.
QByteArray fromUnicode(QStringView text);
// Whether the code page holds every character of the text.
bool fits(QStringView text);
QChar byteToChar(unsigned char byte);
// -1 when the character has no byte.
int charToByte(QChar c);
} // namespace Cp1252

} // namespace platform
