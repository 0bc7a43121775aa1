/*
 * Parses an outline database image into a fresh Outline. Parser::run checks the header and copies
 * its fields into the outline's settings and header. It then loads the record offsets and decodes
 * record 0 as the tree header record. readItems builds the tree from records 1 onward, in
 * pre-order, with an explicit stack. Every record is cut out by record(), and fail() stores the
 * detail text that run returns. PdbReader::read moves the parsed outline into the caller's only on
 * success.
 */
#include "quillmere/pdb/pdb_reader.h"

#include "quillmere/model/outline.h"
#include "quillmere/pdb/pdb_format.h"

#include <QtEndian>

#include <vector>

namespace quillmere {

namespace {

using namespace PdbFormat;

const QString UnexpectedFormat = QStringLiteral("Unexpected file format.");

// A record's bytes inside the image, valid only as long as the image itself.
struct Span {
    const char *data = nullptr;
    qsizetype size = 0;
};

// Up to the first NUL at or after `from`, or to the end of the span; `next`
// is set just past that NUL (or to the end).
QByteArrayView cString(const Span &record, qsizetype from, qsizetype *next)
{
    // A start at or past the end gives an empty text, so a record that stops after its fixed part
    // reads as an empty title and note.
    if (from >= record.size) {
        *next = record.size;
        return {};
    }
    const QByteArrayView rest(record.data + from, record.size - from);
    const qsizetype nul = rest.indexOf('\0');
    if (nul < 0) {
        *next = record.size;
        return rest;
    }
    *next = from + nul + 1;
    return rest.first(nul);
}

class Parser {
public:
    Parser(QByteArrayView image, PdbReader::Source source) : m_image(image), m_source(source) { }

    PdbReader::Result run(Outline &out);

private:
    quint16 word(qsizetype at) const { return qFromBigEndian<quint16>(m_image.data() + at); }
    quint32 dword(qsizetype at) const { return qFromBigEndian<quint32>(m_image.data() + at); }
    bool record(int index, Span *span);
    bool fail(const QString &detail)
    {
        m_detail = detail;
        return false;
    }
    bool readItems(Outline &out);

    QByteArrayView m_image;
    PdbReader::Source m_source;
    std::vector<quint32> m_offsets;
    quint64 m_lastEnd = 0;
    QString m_detail;
};

// A record runs from its offset to the next record's offset; the last one
// to m_lastEnd. Records that leave the image or run backwards are refused.
bool Parser::record(int index, Span *span)
{
    const quint64 start = m_offsets[size_t(index)];
    const quint64 end = size_t(index) + 1 < m_offsets.size() ? m_offsets[size_t(index) + 1] : m_lastEnd;
    if (end < start)
        return fail(QStringLiteral("record %1 ends before it starts").arg(index));
    if (end > quint64(m_image.size()))
        return fail(QStringLiteral("record %1 lies outside the file").arg(index));
    span->data = m_image.data() + start;
    span->size = qsizetype(end - start);
    return true;
}

bool Parser::readItems(Outline &out)
{
    struct Level {
        CQMTreeItem *parent;
        quint32 expected;
    };
    const int n = int(m_offsets.size());
    // Completion is rolled up only when reading a project tree from a file; snapshots keep their
    // stored values.
    const bool rollUp = m_source == PdbReader::Source::File && out.settings().isProject();
    int next = 1;
    // Each level holds a parent and the number of children it still expects. The root expects the
    // header record's top-level count.
    std::vector<Level> stack {{out.root(), out.settings().topLevelCount()}};
    while (!stack.empty()) {
        Level &top = stack.back();
        // A level closes when its count is used up or the records run out. For example, with a
        // top-level count of 2 and a first item holding one child: record 1 is read and pushed,
        // record 2 becomes its child, that level closes, and record 3 is read at top level.
        if (top.expected == 0 || next >= n) {
            CQMTreeItem *done = top.parent;
            stack.pop_back();
            // The root has no parent and childless items are skipped, so the expanded bit is
            // applied only where children exist.
            if (done->childCount() > 0 && done->parent()) {
                if (done->flags() & ItemFlag::Expanded)
                    done->setExpanded(true);
                // Children are complete: the last roll-up through this item
                // while inserting them would leave this value.
                if (rollUp)
                    Outline::recomputeCompletion(done);
            }
            continue;
        }
        --top.expected;
        Span span;
        if (!record(next, &span))
            return false;
        if (span.size < ItemAttributes::Size)
            return fail(QStringLiteral("item record %1 is shorter than 16 bytes").arg(next));
        ++next;
        const ItemAttributes block = ItemAttributes::fromBytes(span.data);
        qsizetype after = 0;
        // The title starts right after the fixed attribute block, and the note follows the title's
        // NUL.
        const QByteArrayView title = cString(span, ItemAttributes::Size, &after);
        qsizetype end = 0;
        const QByteArrayView note = cString(span, after, &end);
        CQMTreeItem *item = top.parent->appendChild(std::make_unique<CQMTreeItem>(&block, title, note));
        // The children count as read, not as the attribute rule left it.
        if (block.childCount > 0 && next < n)
            stack.push_back({item, block.childCount});
    }
    return true;
}

PdbReader::Result Parser::run(Outline &out)
{
    if (m_image.size() < MinimumFileSize) {
        m_detail = QStringLiteral("the file is shorter than %1 bytes").arg(MinimumFileSize);
        return {false, UnexpectedFormat, m_detail};
    }
    TreeSettings &settings = out.settings();
    DatabaseHeader &header = out.header();
    // The name and header fields are stored before the type check, but into the fresh outline,
    // which is dropped if the check fails.
    settings.setDatabaseName(m_image.sliced(NameAt, TreeSettings::NameSize));
    header.attributes = word(AttributesAt);
    header.version = word(VersionAt);
    header.creationDate = dword(CreationDateAt);
    header.modificationDate = dword(ModificationDateAt);
    header.backupDate = dword(BackupDateAt);
    header.modificationNumber = dword(ModificationNumberAt);
    const quint32 appInfo = dword(AppInfoAt);
    if (m_image.sliced(TypeAt, 4) != OutlineType || m_image.sliced(CreatorAt, 4) != Creator) {
        m_detail = QStringLiteral("the database type or creator is not Data/QMLW");
        return {false, UnexpectedFormat, m_detail};
    }
    header.uniqueIdSeed = dword(UniqueIdSeedAt);
    const int n = word(RecordCountAt);
    // This is computed in 64 bits. For example, 3 entries need the image to reach 78 + 24 = 102
    // bytes.
    if (HeaderSize + qint64(EntrySize) * n > m_image.size()) {
        m_detail = QStringLiteral("the record list of %1 entries runs past the end of the file").arg(n);
        return {false, UnexpectedFormat, m_detail};
    }
    m_offsets.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        m_offsets[size_t(i)] = dword(HeaderSize + EntrySize * i);
    // With no records the outline is valid and empty, keeping only what was set from the header.
    if (n == 0)
        return {true, {}, {}};
    // The first list entry's fifth byte, right after the header record's offset, holds the tree's
    // category byte.
    settings.setCategoryByte(quint8(m_image[HeaderSize + 4]));
    // The last record ends at the application-info block when that lies after it; otherwise it
    // ends at the image end. For example, offsets up to 120 with appInfo 0 run the last record to
    // the image end.
    m_lastEnd = appInfo < m_offsets.back() ? quint64(m_image.size()) : appInfo;

    Span head;
    if (!record(0, &head))
        return {false, UnexpectedFormat, m_detail};
    if (head.size < HeaderRecordFixedSize) {
        m_detail = QStringLiteral("the header record is shorter than 22 bytes");
        return {false, UnexpectedFormat, m_detail};
    }
    const auto headWord = [&head](int at) { return qFromBigEndian<quint16>(head.data + at); };
    settings.setFlags(headWord(0));
    settings.setTopLevelCount(headWord(2));
    for (int i = 0; i < TreeSettings::ReservedWords; ++i)
        settings.setReservedWord(i, headWord(4 + 2 * i));
    for (int level = 0; level < TreeSettings::StyleLevels; ++level)
        settings.setRawNumberStyle(level, quint8(head.data[14 + level]));
    // A tree note is read only when at least two bytes follow the fixed part. A lone NUL leaves
    // the note as the fresh outline has it.
    if (head.size > HeaderRecordFixedSize + 1) {
        qsizetype end = 0;
        settings.setTreeNote(cString(head, HeaderRecordFixedSize, &end).toByteArray());
    }

    if (!readItems(out))
        return {false, UnexpectedFormat, m_detail};
    return {true, {}, {}};
}

} // namespace

PdbReader::Result PdbReader::read(QByteArrayView image, Outline &outline, Source source)
{
    Outline fresh;
    Parser parser(image, source);
    Result result = parser.run(fresh);
    if (result.ok)
        outline = std::move(fresh);
    return result;
}

} // namespace quillmere
