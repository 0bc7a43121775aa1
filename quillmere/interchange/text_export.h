#pragma once

#include "quillmere/interchange/export_writer.h"

#include <QByteArray>

namespace quillmere {

class Outline;
class TreeSettings;

// The indented plain text export: the database name, the tree note, then
// one line per item in pre-order (indentation, numbering, title, suffix)
// with its note on the next line. Bytes as held, LF line ends (the writer
// applies text mode). Changes nothing in the outline.
namespace TextExport {

// The characters of the 32-byte name up to its NUL, "QM_" included.
QByteArray databaseNameBytes(const TreeSettings &settings);
QByteArray build(const Outline &outline, const ExportOptions &options);

} // namespace TextExport

} // namespace quillmere
