#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace quillmere::LineBreaks {

// Handheld texts use LF, the outline in memory CR LF. The two conversions
// undo each other, so a stored text survives a load and save unchanged.
QByteArray toMemory(QByteArrayView stored); // every LF becomes CR LF
QByteArray toStorage(QByteArrayView memory); // every CR LF pair becomes LF

} // namespace quillmere::LineBreaks
