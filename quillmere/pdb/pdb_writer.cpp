/*
 * Serialises an outline into one database image, sized exactly before any byte is written. collect
 * flattens the tree in pre-order with sibling positions and depths. write then fills, through a
 * Cursor, the header, the record list, the tree header record and the item records. The list
 * offsets are accumulated from the same per-record sizes used for the total. Each item's stored
 * place and expanded bit are updated as it is written.
 */
#include "quillmere/pdb/pdb_writer.h"

#include "quillmere/model/outline.h"
#include "quillmere/pdb/pdb_format.h"

#include <QtEndian>

#include <cstring>
#include <limits>
#include <vector>

namespace quillmere {

namespace {

using namespace PdbFormat;

// One item to write. Its storage texts are fetched once, so sizing and writing use the same bytes.
struct Entry {
    CQMTreeItem *item;
    quint16 position;
    quint8 level;
    QByteArray title;
    QByteArray note;
};

// Pre-order with each item's 1-based sibling position and depth.
std::vector<Entry> collect(const Outline &outline)
{
    std::vector<Entry> out;
    // Counted first: growing the list item by item costs more than the walk.
    out.reserve(size_t(outline.itemCount()));
    struct Pending {
        CQMTreeItem *item;
        int position;
        int level;
    };
    std::vector<Pending> pending;
    const CQMTreeItem *root = outline.root();
    // Children are pushed last to first so the stack pops them in order, giving pre-order. For
    // example, children A and B push B then A, so A and its whole subtree are written before B.
    for (int i = root->childCount() - 1; i >= 0; --i)
        pending.push_back({root->child(i), i + 1, 0});
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        // The level byte is informational; deeper items wrap as the byte does.
        out.push_back(
            {p.item, quint16(p.position), quint8(p.level), p.item->titleForStorage(), p.item->noteForStorage()});
        for (int i = p.item->childCount() - 1; i >= 0; --i)
            pending.push_back({p.item->child(i), i + 1, p.level + 1});
    }
    return out;
}

// Writes big-endian values and texts forward from a pointer without any bounds check. The caller
// must therefore size the buffer beforehand.
class Cursor {
public:
    explicit Cursor(char *at) : m_at(at) { }
    void word(quint16 v)
    {
        qToBigEndian(v, m_at);
        m_at += 2;
    }
    void dword(quint32 v)
    {
        qToBigEndian(v, m_at);
        m_at += 4;
    }
    void bytes(QByteArrayView b)
    {
        if (!b.isEmpty())
            std::memcpy(m_at, b.data(), size_t(b.size()));
        m_at += b.size();
    }
    void text(QByteArrayView b)
    {
        bytes(b);
        *m_at++ = '\0';
    }
    void byte(quint8 v) { *m_at++ = char(v); }
    void skip(int n) { m_at += n; }
    char *at() const { return m_at; }

private:
    char *m_at;
};

} // namespace

PdbWriter::Result PdbWriter::write(Outline &outline)
{
    std::vector<Entry> items = collect(outline);
    if (items.size() > size_t(MaxItems))
        return {
            false,
            {},
            QStringLiteral("The outline has more than %1 items and cannot be saved in one database.").arg(MaxItems)};
    // There is one record more than there are items: record 0 is the tree header record.
    const int n = int(items.size()) + 1;
    const TreeSettings &settings = outline.settings();
    const DatabaseHeader &header = outline.header();
    const QByteArray &treeNote = settings.treeNote();

    // Each record's size is its fixed part plus its texts plus one NUL per text. For example, an
    // item titled "ab" with an empty note takes ItemAttributes::Size + 3 + 1 bytes.
    quint64 total = HeaderSize + quint64(EntrySize) * quint64(n) + HeaderRecordFixedSize + quint64(treeNote.size()) + 1;
    for (const Entry &e : items)
        total += ItemAttributes::Size + quint64(e.title.size()) + 1 + quint64(e.note.size()) + 1;
    // Record offsets are 32-bit, so the whole image must fit in 0xFFFFFFFF bytes.
    if (total > 0xFFFFFFFFULL || total > quint64(std::numeric_limits<qsizetype>::max() / 2))
        return {false, {}, QStringLiteral("The outline is too large to be saved in one database.")};

    QByteArray image(qsizetype(total), Qt::Uninitialized);
    Cursor out(image.data());
    out.bytes(settings.databaseName());
    out.word(header.attributes);
    out.word(header.version);
    out.dword(header.creationDate);
    out.dword(header.modificationDate);
    out.dword(header.backupDate);
    out.dword(header.modificationNumber);
    out.dword(0); // application info
    out.dword(0); // sort info
    out.bytes(OutlineType);
    out.bytes(Creator);
    out.dword(header.uniqueIdSeed);
    out.dword(0); // next record list
    out.word(quint16(n));

    // Record data starts right after the list. For example, two items give n = 3 and put the
    // header record at 78 + 24 = 102.
    quint32 offset = quint32(HeaderSize + EntrySize * n);
    out.dword(offset);
    // The first entry's four trailing bytes carry the category byte and three zeros; item entries
    // get four zeros.
    out.byte(settings.categoryByte());
    out.bytes(QByteArrayView("\0\0\0", 3));
    offset += quint32(HeaderRecordFixedSize + treeNote.size() + 1);
    for (const Entry &e : items) {
        out.dword(offset);
        out.dword(0);
        offset += quint32(ItemAttributes::Size + e.title.size() + 1 + e.note.size() + 1);
    }

    const CQMTreeItem *root = outline.root();
    out.word(settings.flags());
    // The top-level count is taken from the tree as it is now, not from the stored setting.
    out.word(quint16(root->childCount()));
    for (int i = 0; i < TreeSettings::ReservedWords; ++i)
        out.word(settings.reservedWord(i));
    for (int level = 0; level < TreeSettings::StyleLevels; ++level)
        out.byte(settings.rawNumberStyle(level));
    out.text(treeNote);

    for (Entry &e : items) {
        CQMTreeItem *item = e.item;
        // A childless item never keeps the expanded bit.
        const bool expanded = item->isExpanded() && item->childCount() > 0;
        item->setFlags(expanded ? quint16(item->flags() | ItemFlag::Expanded)
                                : quint16(item->flags() & ~ItemFlag::Expanded));
        item->setStoredPlace(e.position, quint16(item->childCount()), e.level);
        item->attributes().toBytes(out.at());
        out.skip(ItemAttributes::Size);
        out.text(e.title);
        out.text(e.note);
    }
    Q_ASSERT(out.at() == image.data() + image.size());
    // Makes the stored top-level count match what was just written.
    outline.settings().setTopLevelCount(quint16(root->childCount()));
    return {true, image, {}};
}

} // namespace quillmere
