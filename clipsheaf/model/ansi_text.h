#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace clipsheaf {

// The code-page conversion of whole data files: the same mapping as
// platform::Cp1252, done in bulk (most bytes of a data file are plain ASCII).
QString decodeAnsi(const QByteArray &bytes);
QByteArray encodeAnsi(QStringView text);
// Whether the code page holds every character of the text.
bool fitsAnsi(QStringView text);

// CR LF searching that skips ahead to each LF.
qsizetype nextCrLf(QStringView text, qsizetype from);
qsizetype countCrLf(QStringView text);

} // namespace clipsheaf
