/*
 * Tests PdbWriter's byte layout and PdbFile's saving and loading on disk. The writer tests check
 * every header field of a new empty outline, the size of an empty item, and the sibling positions,
 * levels, child counts and expanded bit the writer computes. They also check a byte-for-byte round
 * trip through PdbReader. The file tests cover read-only files, saving in place into a folder that
 * cannot be written, saving through a symbolic link, and refusing special or oversized files while
 * the target outline is left unchanged.
 */
#include "quillmere/model/outline.h"
#include "quillmere/pdb/pdb_file.h"
#include "quillmere/pdb/pdb_reader.h"
#include "quillmere/pdb/pdb_writer.h"
#include "pdb_test_image.h"
#include "platform/testing/file_system_cases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace quillmere;
using namespace quillmere::testing;

namespace {

// When write reports failure, the test is marked failed but the image is still returned.
QByteArray save(Outline &outline)
{
    PdbWriter::Result w = PdbWriter::write(outline);
    EXPECT_TRUE(w.ok);
    return w.image;
}

} // namespace

TEST(PdbWriter, EmptyNewOutlineIs109Bytes)
{
    Outline o;
    // A fixed creation time, so all three dates can be compared with handheldSeconds of the same
    // moment.
    o.header() = DatabaseHeader::forNewOutline(QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
    o.settings().setTreeName("Empty");
    const QByteArray b = save(o);
    // The file ends with the one-entry record list, the 22-byte tree record and the tree note's
    // NUL, as the last check confirms.
    ASSERT_EQ(b.size(), 109);
    // The 32-byte name is "QM_" plus the tree name, padded with NULs.
    EXPECT_EQ(b.left(TreeSettings::NameSize), QByteArray("QM_Empty") + QByteArray(24, '\0'));
    EXPECT_EQ(wordAt(b, at::AttributesAt), 0x0008);
    EXPECT_EQ(wordAt(b, at::VersionAt), 0);
    const quint32 now = DatabaseHeader::handheldSeconds(QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
    EXPECT_EQ(dwordAt(b, at::CreationDateAt), now);
    EXPECT_EQ(dwordAt(b, at::ModificationDateAt), now);
    EXPECT_EQ(dwordAt(b, at::BackupDateAt), now);
    // Modification number, application info and sort info.
    EXPECT_EQ(b.mid(at::ModificationNumberAt, 12), QByteArray(12, '\0'));
    EXPECT_EQ(b.mid(at::TypeAt, 8), QByteArray("DataQMLW"));
    // Unique id seed and next record list.
    EXPECT_EQ(b.mid(at::UniqueIdSeedAt, 8), QByteArray(8, '\0'));
    EXPECT_EQ(wordAt(b, at::RecordCountAt), 1);
    EXPECT_EQ(recordAt(b, 0), at::entry(1));
    EXPECT_EQ(b.mid(at::entry(0) + at::EntryAttributes, 4), QByteArray(4, '\0'));
    const int tree = recordAt(b, 0);
    EXPECT_EQ(wordAt(b, tree + at::TreeFlags), 0x8206);
    EXPECT_EQ(wordAt(b, tree + at::TreeTopLevel), 0);
    // A new outline's reserved words are written as 0xFF.
    EXPECT_EQ(b.mid(tree + at::TreeReserved, 10), QByteArray(10, char(0xFF)));
    // Eight numbering styles and the empty tree note's NUL.
    EXPECT_EQ(b.mid(tree + at::TreeStyles, 9), QByteArray(9, '\0'));
    EXPECT_EQ(tree + at::TreeNote + 1, b.size());
}

TEST(PdbWriter, EmptyItemIs18BytesAndCrLfTitleIsStoredWithLf)
{
    Outline o;
    o.root()->appendChild(std::make_unique<CQMTreeItem>());
    CQMTreeItem *second = o.root()->appendChild(std::make_unique<CQMTreeItem>());
    second->setTitle("a\nb"); // held as a CR LF b
    ASSERT_EQ(second->title(), QByteArray("a\r\nb"));
    const QByteArray b = save(o);
    // Records 1 and 2 are the two items; the first starts right after the three-entry list and the
    // 23-byte tree record.
    const int first = recordAt(b, 1), next = recordAt(b, 2);
    EXPECT_EQ(first, at::entry(3) + at::TreeNote + 1);
    // An empty item is 16 attribute bytes plus the title's NUL and the note's NUL.
    EXPECT_EQ(next - first, 18);
    // The file stores the title with a LF; reading turns it back into CR LF.
    EXPECT_EQ(b.mid(next + at::ItemTitle), QByteArray("a\nb\0\0", 5));
    Outline back;
    ASSERT_TRUE(PdbReader::read(b, back).ok);
    EXPECT_EQ(back.root()->child(1)->title(), QByteArray("a\r\nb"));
}

TEST(PdbWriter, ComputesPlacesAndExpandedBit)
{
    Outline o;
    CQMTreeItem *a = o.root()->appendChild(std::make_unique<CQMTreeItem>());
    CQMTreeItem *b = a->appendChild(std::make_unique<CQMTreeItem>());
    CQMTreeItem *c = a->appendChild(std::make_unique<CQMTreeItem>());
    a->setExpanded(true);
    c->setExpanded(true); // a leaf cannot be expanded
    // Setting the flag directly has no effect either: the writer derives the bit from the expanded
    // state and the presence of children.
    c->setFlags(ItemFlag::Expanded);
    const QByteArray bytes = save(o);
    struct Expect {
        CQMTreeItem *item;
        quint16 flags, position, children;
        quint8 level;
    };
    // Positions count from 1 among siblings and levels from 0 at the top; only a, a branch set
    // expanded, gets 0x20.
    const Expect rows[] = {{a, 0x20, 1, 2, 0}, {b, 0, 1, 0, 1}, {c, 0, 2, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        const int record = recordAt(bytes, i + 1);
        EXPECT_EQ(wordAt(bytes, record + at::ItemFlags), rows[i].flags);
        EXPECT_EQ(wordAt(bytes, record + at::ItemPosition), rows[i].position);
        EXPECT_EQ(wordAt(bytes, record + at::ItemChildren), rows[i].children);
        EXPECT_EQ(quint8(bytes[record + at::ItemLevel]), rows[i].level);
        // The writer also stores each computed position back into the item's attributes.
        EXPECT_EQ(rows[i].item->attributes().siblingPosition, rows[i].position);
    }
    EXPECT_EQ(wordAt(bytes, recordAt(bytes, 0) + at::TreeTopLevel), 1);
}

TEST(PdbWriter, FileRoundTripsByteForByte)
{
    // Bit 5 on a leaf and category upper bits: the leaf's bit is rewritten
    // from its state, the category byte survives.
    const quint16 d = HandheldDate::pack(2025, 2, 3);
    QByteArray head = headerRecord(0x8307, 2, "note\nline" + QByteArray(1, '\0'));
    head[at::TreeReserved] = 0x12; // reserved words kept as read
    head[at::TreeReserved + 3] = 0x34;
    head[at::TreeStyles] = 2;
    // Item 1 claims two children, so items 2 and 3 are its children and item 4 is the second
    // top-level item.
    const std::vector<QByteArray> records = {
        head,
        itemRecord({0x00E4, 2, d, d, 50}, "Parent\ntitle", "a\r\nnote"),
        itemRecord({0x0080 | 0x0300, 0, d, d, 100}, "done", ""),
        itemRecord({0x00C0, 0, d, d, 0}, "", "n"),
        itemRecord({0x0003, 0, HandheldDate::None, HandheldDate::None, 0}, "last"),
    };
    QByteArray original = image(records, withCategory(0xF3));
    // Place fields as the writer computes them.
    const int second = recordAt(original, 2), third = recordAt(original, 3), last = recordAt(original, 4);
    // itemRecord always writes position 1 and level 0, so the two children and the second
    // top-level item are patched to the values the writer computes.
    putWord(original, second + at::ItemPosition, 1);
    putWord(original, third + at::ItemPosition, 2);
    original[second + at::ItemLevel] = 1;
    original[third + at::ItemLevel] = 1;
    putWord(original, last + at::ItemPosition, 2);
    Outline o;
    ASSERT_TRUE(PdbReader::read(original, o).ok);
    // Comparing hex strings prints a readable difference on failure.
    EXPECT_EQ(save(o).toHex().toStdString(), original.toHex().toStdString());

    // A leaf's stale bit 5 is dropped on the next save.
    QByteArray leafBit = original;
    // This leaf record differs from the original only in bit 0x0020.
    putWord(leafBit, last + at::ItemFlags, 0x0023);
    Outline o2;
    ASSERT_TRUE(PdbReader::read(leafBit, o2).ok);
    EXPECT_EQ(save(o2), original);
}

TEST(PdbWriter, RefusesMoreItemsThanRecordsAllow)
{
    Outline o;
    // One item over the limit is refused; after one is removed the rest fit, so exactly MaxItems
    // items are allowed.
    for (int i = 0; i < PdbWriter::MaxItems + 1; ++i)
        o.root()->appendChild(std::make_unique<CQMTreeItem>());
    const PdbWriter::Result r = PdbWriter::write(o);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    o.root()->takeChild(0);
    EXPECT_TRUE(PdbWriter::write(o).ok);
}

TEST(PdbFile, SaveAndLoadThroughFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tree.pdb");
    Outline o;
    o.settings().setTreeName("tree");
    o.root()->appendChild(std::make_unique<CQMTreeItem>(nullptr, "x", "y"));
    ASSERT_TRUE(PdbFile::save(path, o).ok);
    Outline back;
    ASSERT_TRUE(PdbFile::load(path, back).ok);
    EXPECT_EQ(back.root()->child(0)->note(), QByteArray("y"));

    QFile::setPermissions(path, QFile::ReadOwner);
    const PdbFile::Result r = PdbFile::save(path, o);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("Cannot overwrite the file as it is Read-Only."));
    // A failed load leaves the outline as it was.
    EXPECT_FALSE(PdbFile::load(dir.filePath("missing.pdb"), back).ok);
    EXPECT_EQ(back.root()->childCount(), 1);
}

using platform::testing::asPlainUser;
using platform::testing::inodeOf;
using platform::testing::kNobody;

TEST(PdbFile, SavesAWritableFileInAFolderTheUserCannotWrite)
{
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString folder = dir.filePath("shared");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/tree.pdb", link = folder + "/also.pdb";
    Outline o;
    o.settings().setTreeName("tree");
    o.root()->appendChild(std::make_unique<CQMTreeItem>(nullptr, "first", ""));
    ASSERT_TRUE(PdbFile::save(path, o).ok);
    // A hard link to the same file shows whether the save wrote into the file or replaced it.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    // Running as root, the folder's mode would not stop the save, so the file is handed to kNobody
    // and the save runs through asPlainUser.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    }
    const ino_t inode = inodeOf(path);
    // The folder is now read-only while the file inside stays writable, so the save can only
    // succeed by writing into the existing file.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

    o.root()->appendChild(std::make_unique<CQMTreeItem>(nullptr, "second", "note"));
    EXPECT_TRUE(asPlainUser([&] { return PdbFile::save(path, o).ok; }));
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    Outline back;
    ASSERT_TRUE(PdbFile::load(path, back).ok);
    ASSERT_EQ(back.root()->childCount(), 2);
    EXPECT_EQ(back.root()->child(1)->note(), QByteArray("note"));
    EXPECT_EQ(inodeOf(path), inode); // written in place: the hard link sees it too
    Outline viaLink;
    ASSERT_TRUE(PdbFile::load(link, viaLink).ok);
    EXPECT_EQ(viaLink.root()->childCount(), 2);
}

TEST(PdbFile, SavesThroughASymbolicLink)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real.pdb"), link = dir.filePath("link.pdb");
    Outline o;
    o.root()->appendChild(std::make_unique<CQMTreeItem>(nullptr, "x", ""));
    ASSERT_TRUE(PdbFile::save(real, o).ok);
    ASSERT_TRUE(QFile::link(real, link));
    o.root()->appendChild(std::make_unique<CQMTreeItem>(nullptr, "y", ""));
    // Saving to the link's path writes the target, and the link itself must stay a link.
    ASSERT_TRUE(PdbFile::save(link, o).ok);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    Outline back;
    ASSERT_TRUE(PdbFile::load(real, back).ok);
    EXPECT_EQ(back.root()->childCount(), 2);
}

TEST(PdbFile, LoadsOnlyRegularFilesOfAPlausibleSize)
{
    QTemporaryDir dir;
    // Each refused path comes with the text the error message must contain.
    const auto cases = platform::testing::pathsReadersRefuse(dir, ".pdb");
    ASSERT_EQ(cases.size(), 3u);
    for (const platform::testing::RefusedPath &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Outline back;
        // The outline holds one item beforehand, so the check after the load shows that a refused
        // load changes nothing.
        back.root()->appendChild(std::make_unique<CQMTreeItem>(nullptr, "kept", ""));
        const PdbFile::Result r = PdbFile::load(c.path, back); // returns at once for a FIFO
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(c.says)) << r.message.toStdString();
        EXPECT_EQ(back.root()->childCount(), 1);
    }
}
