#pragma once

#include "quillmere/interchange/export_writer.h"

#include <QByteArray>

namespace quillmere {

class Outline;

// The HTML 3.2 page of nested lists, one list item per outline item in
// pre-order, with the tree note and item notes. Titles, notes and the name
// are escaped ("<", "&", ">" and '"' as entities) and the page declares the
// character set its bytes are really in (windows-1252, the outline's own).
namespace HtmlExport {

QByteArray build(const Outline &outline, const ExportOptions &options);
// The text as HTML character data: & < > " as entities.
QByteArray escape(const QByteArray &text);

} // namespace HtmlExport

} // namespace quillmere
