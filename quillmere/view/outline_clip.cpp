/*
 * Turns outline items into the two clipboard forms and back, and puts decoded items into the tree.
 * copy walks each top-most selected subtree in pre-order. For every item it appends a fixed
 * header, the title and the note to the private block, and a tab-indented line to the 8-bit text;
 * it then writes the block's total size into its first four bytes. decodeBlock and decodeText
 * produce flat Entry lists carrying relative levels. insert rebuilds the nesting from those levels
 * under a chosen parent, and roots picks the pasted items that a paste selects.
 */
#include "quillmere/view/outline_clip.h"

#include "platform/core/text_codec.h"
#include "quillmere/model/line_breaks.h"
#include "quillmere/model/outline.h"
#include "quillmere/view/outline_commands.h"

#include <QtEndian>

#include <unordered_set>

namespace quillmere::OutlineClip {

namespace {

// Stands in for an empty title in both forms, so that an empty item still gives a visible text
// line; both decoders turn it back into an empty title.
const QByteArray EmptyTitle = QByteArrayLiteral("- Empty -");
// The writes in copy and the reads in decodeBlock cover header offsets 0 through 15.
constexpr int EntryHeader = ItemAttributes::Size;

void putWord(QByteArray &out, qsizetype at, quint16 value)
{
    // The caller must already have sized the array so that bytes at and at + 1 exist.
    qToLittleEndian<quint16>(value, out.data() + at);
}

quint16 word(const char *data, int at)
{
    return qFromLittleEndian<quint16>(data + at);
}

} // namespace

Copied copy(const Outline &outline, const std::vector<CQMTreeItem *> &selected)
{
    Copied result;
    // Every entry carries the source outline's top-level count; decodeBlock does not read offset 4
    // back.
    const auto topLevelCount = static_cast<quint16>(outline.root()->childCount());
    // Four zero bytes hold the place of the total size, which is written once the block is
    // complete.
    result.block = QByteArray(4, '\0');
    // topMost drops selected items inside selected branches, so no subtree is written twice.
    for (CQMTreeItem *top : OutlineCommands::topMost(outline, selected)) {
        const int base = top->level();
        // The subtree in pre-order, without recursion.
        std::vector<CQMTreeItem *> pending {top};
        while (!pending.empty()) {
            CQMTreeItem *item = pending.back();
            pending.pop_back();
            // Children are pushed last to first so the first child is popped next, which gives
            // pre-order. For example, children A, B, C are pushed as C, B, A, and A comes out
            // first.
            for (int i = item->childCount() - 1; i >= 0; --i)
                pending.push_back(item->child(i));
            // The level is counted from the copied root, which has level 0, and is capped at 255
            // to fit its single byte.
            const int level = std::min(item->level() - base, 255);
            // The stored Expanded bit is replaced by the item's live expanded state.
            quint16 flags = item->flags() & ~ItemFlag::Expanded;
            if (item->isExpanded())
                flags |= ItemFlag::Expanded;
            // The header bytes are appended first and then filled in place.
            const qsizetype at = result.block.size();
            result.block.resize(at + EntryHeader);
            const ItemAttributes &a = item->attributes();
            putWord(result.block, at, flags);
            putWord(result.block, at + 2, a.siblingPosition);
            putWord(result.block, at + 4, topLevelCount);
            putWord(result.block, at + 6, a.startDate);
            putWord(result.block, at + 8, a.dueDate);
            putWord(result.block, at + 10, a.endRepeatDate);
            // These four fields are stored as one byte each, so only their low 8 bits are kept.
            result.block[at + 12] = static_cast<char>(a.repeatInterval);
            result.block[at + 13] = static_cast<char>(a.repeatDay);
            result.block[at + 14] = static_cast<char>(a.completion);
            result.block[at + 15] = static_cast<char>(level);
            const QByteArray &title = item->title().isEmpty() ? EmptyTitle : item->title();
            result.block += title;
            result.block += '\0';
            result.block += item->note();
            result.block += '\0';
            // The text form uses the same capped level for its tab count.
            result.text += QByteArray(level, '\t');
            result.text += title;
            result.text += "\r\n";
            ++result.items;
        }
    }
    result.text += '\0';
    // The total includes the size field itself. One item titled "A" with no note gives 4 + 16 + 1
    // + 1 + 1 = 23 bytes.
    qToLittleEndian<quint32>(static_cast<quint32>(result.block.size()), result.block.data());
    return result;
}

Decoded decodeBlock(const QByteArray &block)
{
    Decoded result;
    // refuse empties the entries, so a partly read block is never returned; ok stays false.
    auto refuse = [&result](const QString &why) {
        result.entries.clear();
        result.error =
            QStringLiteral("The outline data on the Clipboard is damaged (%1). Nothing was pasted.").arg(why);
        return result;
    };
    if (block.size() < 4)
        return refuse(QStringLiteral("it is shorter than its size field"));
    quint32 total = 0;
    // Reads the little-endian size from byte 3 down to byte 0.
    for (int i = 3; i >= 0; --i)
        total = (total << 8) | static_cast<unsigned char>(block.at(i));
    // The size must at least cover its own field and may not exceed the bytes received; any bytes
    // after total are ignored.
    if (total < 4 || total > quint32(block.size()))
        return refuse(
            QStringLiteral("its size of %1 bytes does not match the %2 bytes received").arg(total).arg(block.size()));
    const char *data = block.constData();
    const qsizetype end = qsizetype(total);
    qsizetype at = 4;
    while (at < end) {
        // An entry needs its header plus at least the two NULs of an empty title and note.
        if (end - at < EntryHeader + 2)
            return refuse(QStringLiteral("an item at byte %1 runs past the end").arg(at));
        Entry e;
        e.fromBlock = true;
        ItemAttributes &a = e.attributes;
        a.flags = word(data + at, 0);
        a.siblingPosition = word(data + at, 2);
        // The child count is not taken from the block; nesting comes from the level instead.
        a.childCount = 0;
        a.startDate = word(data + at, 6);
        a.dueDate = word(data + at, 8);
        a.endRepeatDate = word(data + at, 10);
        a.repeatInterval = static_cast<quint8>(data[at + 12]);
        a.repeatDay = static_cast<quint8>(data[at + 13]);
        a.completion = static_cast<quint8>(data[at + 14]);
        a.level = static_cast<quint8>(data[at + 15]);
        e.level = a.level;
        const qsizetype titleAt = at + EntryHeader;
        // indexOf searches the whole array, so a NUL found only past total is refused by the
        // second test.
        const qsizetype titleEnd = block.indexOf('\0', titleAt);
        if (titleEnd < 0 || titleEnd >= end)
            return refuse(QStringLiteral("the title at byte %1 has no end").arg(titleAt));
        const qsizetype noteEnd = block.indexOf('\0', titleEnd + 1);
        if (noteEnd < 0 || noteEnd >= end)
            return refuse(QStringLiteral("the note at byte %1 has no end").arg(titleEnd + 1));
        e.title = block.mid(titleAt, titleEnd - titleAt);
        if (e.title == EmptyTitle)
            e.title.clear();
        e.note = block.mid(titleEnd + 1, noteEnd - titleEnd - 1);
        result.entries.push_back(std::move(e));
        // The next entry starts right after the note's NUL.
        at = noteEnd + 1;
    }
    result.ok = true;
    return result;
}

Decoded decodeText(const QString &text)
{
    Decoded result;
    // Text decoding cannot fail; empty text gives ok with no entries.
    result.ok = true;
    qsizetype from = 0;
    // The <= test reads a last line that has no newline; after a trailing newline, the final empty
    // slice is dropped by the empty check.
    while (from <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(from, end - from);
        from = end + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Other programs may end their text with a NUL too.
        const qsizetype nul = line.indexOf(QChar(0));
        if (nul >= 0)
            line = line.first(nul);
        // Only leading tabs set the level; leading spaces stay in the title.
        int tabs = 0;
        while (tabs < line.size() && line[tabs] == QLatin1Char('\t'))
            ++tabs;
        QStringView rest = line.mid(tabs);
        if (rest.isEmpty())
            continue;
        // The cut counts UTF-16 units of the line before conversion, and each cut line is counted
        // once.
        if (rest.size() > MaxPastedTitle) {
            rest = rest.first(MaxPastedTitle);
            ++result.truncatedLines;
        }
        Entry e;
        e.level = tabs;
        e.title = platform::Cp1252::fromUnicode(rest.toString());
        if (e.title == EmptyTitle)
            e.title.clear();
        result.entries.push_back(std::move(e));
    }
    return result;
}

std::vector<CQMTreeItem *> insert(Outline &outline, CQMTreeItem *parent, int row, const std::vector<Entry> &entries)
{
    std::vector<CQMTreeItem *> made;
    made.reserve(entries.size());
    struct Open {
        int level;
        CQMTreeItem *item;
    };
    // The stack holds the most recent item at each open level, with levels rising toward the back.
    std::vector<Open> open; // the chain of items that may take children
    // Any negative row appends; a row past the end is clamped to the child count.
    int nextRow = row < 0 ? parent->childCount() : std::min(row, parent->childCount());
    for (const Entry &e : entries) {
        // Entries at the same or a deeper level are popped, so the back of the stack is the
        // nearest shallower entry and becomes the parent. For levels 0, 1, 1, 0, both 1s go under
        // the first 0, and the last 0 lands beside it under parent. A jump from 0 to 3 still makes
        // a direct child.
        while (!open.empty() && open.back().level >= e.level)
            open.pop_back();
        ItemAttributes a = e.attributes;
        // The HasNote bit from the block is not carried over.
        a.flags &= ~ItemFlag::HasNote;
        // Text entries pass no attributes, so the item gets the constructor's defaults.
        auto item = std::make_unique<CQMTreeItem>(e.fromBlock ? &a : nullptr, LineBreaks::toStorage(e.title),
                                                  LineBreaks::toStorage(e.note));
        // Expanded is restored from the block's flags.
        if (e.fromBlock)
            item->setExpanded(e.attributes.flags & ItemFlag::Expanded);
        CQMTreeItem *placed = nullptr;
        if (open.empty())
            placed = parent->insertChild(nextRow++, std::move(item));
        else
            placed = open.back().item->appendChild(std::move(item));
        // A nested text line opens its parent so the pasted line is visible; block items keep
        // their copied state.
        if (!e.fromBlock && placed->parent() != outline.root())
            placed->parent()->setExpanded(true);
        // Rolled up after each item, so later siblings see the totals so far.
        outline.rollUpFrom(placed);
        made.push_back(placed);
        open.push_back({e.level, placed});
    }
    return made;
}

std::vector<CQMTreeItem *> roots(const std::vector<CQMTreeItem *> &made)
{
    // Works on any order: an item is a root when its parent was not made by the same paste.
    const std::unordered_set<const CQMTreeItem *> set(made.begin(), made.end());
    std::vector<CQMTreeItem *> result;
    for (CQMTreeItem *item : made) {
        if (!set.count(item->parent()))
            result.push_back(item);
    }
    return result;
}

} // namespace quillmere::OutlineClip
