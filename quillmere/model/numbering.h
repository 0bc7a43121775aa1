#pragma once

#include <QString>

namespace quillmere {

class CQMTreeItem;
class TreeSettings;

// Outline numbering: "1.", "b.", "AA." per level style, and the full form
// "1.b.3." built from the ancestors.
namespace Numbering {

// The label of a 1-based position in a style (letters are bijective base 26).
QString label(int position, int style);
// The item's own number with its full stop; padded adds two spaces. Levels
// deeper than 7 use digits.
QString simple(const CQMTreeItem &item, const TreeSettings &settings, bool padded = false);
QString full(const CQMTreeItem &item, const TreeSettings &settings);

} // namespace Numbering

} // namespace quillmere
