#pragma once

#include "quillmere/model/item_attributes.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace quillmere {

class CQMTreeItem;
class Outline;

// The outline's clipboard forms. The private block: a 4-byte total size,
// then per copied item in pre-order a 16-byte attribute block (little-endian
// words: flags, sibling position, the source's top-level count, the three
// dates; then repeat interval, repeat day, completion and the level relative
// to the copied root), the title ("- Empty -" for none) and the note, each
// NUL-terminated. The text form: per item, one tab per relative level, the
// title and CR LF, ending with a NUL.
namespace OutlineClip {

inline constexpr char MimeType[] = "application/x-quillmereclip";
inline constexpr int MaxPastedTitle = 255;

struct Copied {
    QByteArray block;
    QByteArray text; // 8-bit, with its closing NUL
    int items = 0;
};
// The selected items with their subtrees; a selected item inside a selected
// branch is copied once, as part of the branch. The expanded flag of each
// copied item is taken from its present expanded state.
Copied copy(const Outline &outline, const std::vector<CQMTreeItem *> &selected);

// One item of a paste, in pre-order.
struct Entry {
    ItemAttributes attributes;
    bool fromBlock = false; // false: a text line with default attributes
    QByteArray title; // in-memory form (CR LF), empty for none
    QByteArray note;
    int level = 0;
};
struct Decoded {
    bool ok = false;
    QString error;
    std::vector<Entry> entries;
    int truncatedLines = 0; // text lines cut to MaxPastedTitle
};
// Reads a private block; a block whose sizes run past its end or whose
// texts lack their NULs is refused whole.
Decoded decodeBlock(const QByteArray &block);
// Reads text: one item per non-empty line (CR LF or LF), nesting by the
// leading tabs; titles longer than MaxPastedTitle characters are cut.
Decoded decodeText(const QString &text);

// Inserts the entries below `parent` from position `row` on (-1: at the
// end), nested by their levels: a deeper entry goes below the entry before
// it, a shallower one ends the levels deeper than itself. Rolls up in a
// project tree. Returns the items made, in pre-order.
std::vector<CQMTreeItem *> insert(Outline &outline, CQMTreeItem *parent, int row, const std::vector<Entry> &entries);
// The made items that have no made ancestor: what a paste selects.
std::vector<CQMTreeItem *> roots(const std::vector<CQMTreeItem *> &made);

} // namespace OutlineClip

} // namespace quillmere
