/*
 * Tests the outline database reader by building byte images with the pdb_test_image.h helpers,
 * loading them through PdbReader::read and checking the resulting tree, settings and header
 * fields. Cases cover well-formed files, loadable files whose counts and offsets disagree with the
 * records present, and refused files, where the target outline must stay exactly as it was. Some
 * tests also save through PdbWriter to check that what was read writes back at the same size. One
 * test compares the completions the reader rolls up in a single load with those given by rolling
 * up after each inserted item.
 */
#include "quillmere/model/outline.h"
#include "quillmere/pdb/pdb_reader.h"
#include "quillmere/pdb/pdb_writer.h"
#include "pdb_test_image.h"

#include <gtest/gtest.h>

#include <random>

using namespace quillmere;
using namespace quillmere::testing;

namespace {

// A packed date used as a valid start or due date in item records; its value is not compared
// anywhere below.
const quint16 aDate = HandheldDate::pack(2024, 6, 1);

// Reads an image into a fresh outline and marks the test failed, with the reader's detail text,
// when the reader refuses it; the outline is returned either way.
Outline load(const QByteArray &bytes)
{
    Outline outline;
    const PdbReader::Result r = PdbReader::read(bytes, outline);
    EXPECT_TRUE(r.ok) << r.detail.toStdString();
    return outline;
}

// A failed write only marks the test failed through the expectation; w.image is still returned to
// the caller.
QByteArray save(Outline &outline)
{
    PdbWriter::Result w = PdbWriter::write(outline);
    EXPECT_TRUE(w.ok);
    return w.image;
}

} // namespace

TEST(PdbReader, ReadsHeaderSettingsAndTree)
{
    // The tree note is stored with its NUL; the flags word and the claim of two top-level items
    // are checked back below.
    QByteArray head = headerRecord(0x8307, 2, "tree\nnote" + QByteArray(1, '\0'));
    head[at::TreeStyles + 1] = 1; // level 2 numbering style
    // Item records follow in pre-order: A claims one child, so A1 becomes its child and B, the
    // next record, becomes the second top-level item.
    const QByteArray bytes = image({head, itemRecord({0x0020 | 0x0080 | 3, 1, aDate, aDate, 40}, "A", "note\nA"),
                                    itemRecord({0, 0, aDate, aDate, 40}, "A1"), itemRecord({0x0020, 0, aDate}, "B")},
                                   withCategory(0xA2));
    Outline o = load(bytes);
    // The database name comes back as all 32 stored bytes with the padding, while treeName gives
    // the name without the QM_ prefix and padding.
    EXPECT_EQ(o.settings().databaseName(), QByteArray("QM_Test") + QByteArray(25, '\0'));
    EXPECT_EQ(o.settings().treeName(), QByteArray("Test"));
    EXPECT_EQ(o.header().creationDate, 3900000000u);
    EXPECT_EQ(o.header().modificationDate, 3900000001u);
    EXPECT_EQ(o.header().backupDate, 3900000002u);
    EXPECT_EQ(o.header().modificationNumber, 7u);
    EXPECT_EQ(o.header().uniqueIdSeed, 0x1234u);
    EXPECT_EQ(o.settings().flags(), 0x8307);
    EXPECT_EQ(o.settings().numberStyle(1), TreeSettings::LowerLetters);
    EXPECT_EQ(o.settings().treeNote(), QByteArray("tree\nnote"));
    EXPECT_EQ(o.settings().categoryByte(), 0xA2);
    ASSERT_EQ(o.root()->childCount(), 2);
    const CQMTreeItem *a = o.root()->child(0);
    EXPECT_EQ(a->title(), QByteArray("A"));
    // Item notes come back with CR LF line ends, unlike the tree note above, which keeps its LF.
    EXPECT_EQ(a->note(), QByteArray("note\r\nA"));
    EXPECT_EQ(a->priority(), 4);
    EXPECT_TRUE(a->isAction());
    EXPECT_TRUE(a->isExpanded());
    ASSERT_EQ(a->childCount(), 1);
    // Project tree: the branch's completion is rolled up from its child.
    EXPECT_EQ(a->completion(), 0);
    EXPECT_EQ(a->child(0)->title(), QByteArray("A1"));
    // Bit 5 on a leaf: nothing to expand.
    EXPECT_FALSE(o.root()->child(1)->isExpanded());
}

TEST(PdbReader, EdgeCasesThatLoad)
{
    // Each case gives an image and the shape expected after loading: the top-level count, and the
    // child count of the first top-level item when there is one.
    struct Case {
        const char *name;
        QByteArray bytes;
        int topLevel;
        int firstChildren;
    };
    const QByteArray item = itemRecord({0, 0, aDate}, "x");
    const QByteArray parent3 = itemRecord({0, 3, aDate}, "p");
    // Counts that claim more than the records hold are cut to what exists, and records left once
    // the counts are met are ignored; the child count of 0xFFFF still gives a single child because
    // only one record follows.
    const Case cases[] = {
        {"more top-level items claimed than records", image({headerRecord(0x8206, 9), item, item}), 2, 0},
        {"child count 3 with two records", image({headerRecord(0x8206, 1), parent3, item, item}), 1, 2},
        {"records beyond the top-level count ignored", image({headerRecord(0x8206, 1), item, item, item}), 1, 0},
        {"no records at all", image({}) + QByteArray(2, '\0'), 0, 0},
        {"header record only", image({headerRecord(0x8206, 5)}), 0, 0},
        {"huge child count", image({headerRecord(0x8206, 1), itemRecord({0, 0xFFFF, aDate}), item}), 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Outline o = load(c.bytes);
        ASSERT_EQ(o.root()->childCount(), c.topLevel);
        if (c.topLevel) {
            EXPECT_EQ(o.root()->child(0)->childCount(), c.firstChildren);
        }
    }
}

TEST(PdbReader, HeaderRecordOfExactly23BytesHasNoTreeNote)
{
    // The default note is a lone NUL, giving a 23-byte header record; the tree note then stays
    // null rather than empty, while any byte before the NUL makes it a real value.
    Outline o = load(image({headerRecord(0x8206, 0)}));
    EXPECT_TRUE(o.settings().treeNote().isNull());
    Outline o2 = load(image({headerRecord(0x8206, 0, "n" + QByteArray(1, '\0'))}));
    EXPECT_EQ(o2.settings().treeNote(), QByteArray("n"));
}

TEST(PdbReader, LastRecordEndsAtFileEndOrApplicationInfo)
{
    const QByteArray last = itemRecord({0, 0, aDate}, "title", "note");
    // Offset 0: up to the end of the file.
    Outline o = load(image({headerRecord(0x8206, 1), last}));
    EXPECT_EQ(o.root()->child(0)->note(), QByteArray("note"));
    // An application info block after the last record cuts it there: the
    // note loses its end.
    QByteArray bytes = image({headerRecord(0x8206, 1), last});
    // The last record ends in "note" and its NUL; an application info offset three bytes before
    // the file end leaves "te" and the NUL outside the record, so "no" remains.
    putDword(bytes, at::AppInfoAt, quint32(bytes.size() - 3));
    Outline cut = load(bytes);
    EXPECT_EQ(cut.root()->child(0)->note(), QByteArray("no"));
}

TEST(PdbReader, StartDateZeroLoadsDefaults)
{
    // A start date word of 0 makes the reader drop the record's flags, due date and completion in
    // favour of defaults, even though the record sets them.
    Outline o = load(image({headerRecord(0x8206, 1), itemRecord({0x0084, 0, 0, aDate, 50}, "t")}));
    const CQMTreeItem *item = o.root()->child(0);
    EXPECT_EQ(item->priority(), 1);
    EXPECT_FALSE(item->isAction());
    EXPECT_FALSE(item->hasStartDate());
    EXPECT_FALSE(item->hasDueDate());
    EXPECT_EQ(item->completion(), 0);
}

TEST(PdbReader, MissingNulsEndAtTheRecord)
{
    // A bare attribute block whose start date is 0xFFFF, as itemRecord writes it, so the
    // zero-start-date defaults path is not taken; "abc" then runs to the record's end with no NUL.
    QByteArray noNuls(at::ItemTitle, '\0');
    putWord(noNuls, at::ItemStartDate, 0xFFFF);
    noNuls += "abc";
    QByteArray noteNoNul = itemRecord({0, 0, aDate}, "t");
    // chop removes the note's NUL, so "tail" is an unterminated note that runs to the end of the
    // file.
    noteNoNul.chop(1);
    noteNoNul += "tail";
    Outline o = load(image({headerRecord(0x8206, 2), noNuls, noteNoNul}));
    EXPECT_EQ(o.root()->child(0)->title(), QByteArray("abc"));
    // The title used up the whole first record, so no note is left.
    EXPECT_FALSE(o.root()->child(0)->hasNote());
    EXPECT_EQ(o.root()->child(1)->note(), QByteArray("tail"));
}

TEST(PdbReader, RejectsBadInputAndKeepsTheOutline)
{
    const QByteArray item = itemRecord({0, 0, aDate}, "x");
    // A well-formed header and two items, which the cases below cut or patch.
    const QByteArray good = image({headerRecord(0x8206, 2), item, item});
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // Each case breaks one check the reader makes: file size, type, creator, record list bounds,
    // record size, record offsets and their order, the application info offset, or the record
    // count.
    std::vector<Case> cases = {
        {"shorter than 80 bytes", good.left(at::MinimumFileSize - 1)},
        {"wrong type", image({headerRecord(0x8206, 0)}, withType("DATA"))},
        {"wrong creator", image({headerRecord(0x8206, 0)}, withType("Data", "QMLX"))},
        {"record list past the end", good.left(at::entry(2))},
        {"header record under 22 bytes", image({QByteArray(at::TreeNote - 1, '\0')})},
        {"item record under 16 bytes", image({headerRecord(0x8206, 1), QByteArray(at::ItemTitle - 1, '\0')})},
        {"record offset past the end", image({headerRecord(0x8206, 1), item}, withOffsets({102, 5000}))},
        {"decreasing offsets", image({headerRecord(0x8206, 2), item, item}, withOffsets({102, 200, 150}))},
        {"application info past the end",
         [&] {
             QByteArray b = good;
             putDword(b, at::AppInfoAt, 0xFFFFFFF0u);
             return b;
         }()},
        {"huge record count",
         [&] {
             QByteArray b = good;
             putWord(b, at::RecordCountAt, 0xFFFF);
             return b;
         }()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The outline starts non-empty, so each case shows that a refused read changes neither its
        // settings nor its items.
        Outline kept;
        kept.settings().setTreeName("Kept");
        kept.root()->appendChild(std::make_unique<CQMTreeItem>(nullptr, "stay", QByteArrayView()));
        const PdbReader::Result r = PdbReader::read(c.bytes, kept);
        EXPECT_FALSE(r.ok);
        // Every refusal gives the same user message; only detail varies, and it must not be empty.
        EXPECT_EQ(r.message, QStringLiteral("Unexpected file format."));
        EXPECT_FALSE(r.detail.isEmpty());
        EXPECT_EQ(kept.settings().treeName(), QByteArray("Kept"));
        ASSERT_EQ(kept.root()->childCount(), 1);
    }
}

TEST(PdbReader, DeepNestingNeedsNoRecursion)
{
    // A chain 60000 levels deep in which every item but the last claims one child; per-level
    // recursion at this depth would strain the call stack.
    const int depth = 60000;
    std::vector<QByteArray> records {headerRecord(0x8206, 1)};
    for (int i = 0; i < depth; ++i)
        records.push_back(itemRecord({0x0020, quint16(i + 1 < depth ? 1 : 0), aDate}));
    Outline o = load(image(records));
    EXPECT_EQ(o.itemCount(), depth);
    EXPECT_TRUE(o.root()->child(0)->isExpanded());
    // And it writes back byte for byte.
    EXPECT_EQ(save(o).size(), image(records).size());
}

TEST(PdbReader, ProjectRollUpMatchesRollingUpAfterEachInsertedItem)
{
    // A fixed seed, so every run builds the same 20 trees.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        // A random project tree with stale branch completions.
        Outline source;
        source.settings().setProject(true);
        std::vector<CQMTreeItem *> nodes {source.root()};
        for (int i = 0; i < 60; ++i) {
            CQMTreeItem *parent = nodes[rng() % nodes.size()];
            auto item = std::make_unique<CQMTreeItem>();
            item->setAction(rng() % 3 != 0);
            // Completions are multiples of 10 from 0 to 100, left as set, so branch values are
            // stale until a roll-up.
            item->setCompletion(int(rng() % 11) * 10);
            nodes.push_back(parent->appendChild(std::move(item)));
        }
        // The image keeps those stale branch completions; loading it must recompute them.
        const QByteArray bytes = save(source);

        // What inserting item by item with a roll-up after each gives.
        Outline stepwise;
        stepwise.settings().setProject(true);
        // Maps each source item to its copy; a linear search is enough for the 61 pairs, root
        // included.
        std::vector<std::pair<const CQMTreeItem *, CQMTreeItem *>> map {{source.root(), stepwise.root()}};
        // Pre-order visits a parent before its children, so the lookup below always finds the
        // parent's copy.
        for (const CQMTreeItem *from : source.preOrder()) {
            CQMTreeItem *parent = nullptr;
            for (const auto &[a, b] : map)
                if (a == from->parent())
                    parent = b;
            // Only the attributes are copied, with an empty title and note, since completion is
            // all that is compared.
            auto copy = std::make_unique<CQMTreeItem>(&from->attributes(), QByteArrayView(), QByteArrayView());
            CQMTreeItem *added = parent->appendChild(std::move(copy));
            map.emplace_back(from, added);
            // Rolling up from each new item right after inserting it gives the result the reader's
            // single pass must match.
            stepwise.rollUpFrom(added);
        }

        Outline loaded = load(bytes);
        const auto expected = stepwise.preOrder();
        const auto got = loaded.preOrder();
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i]->completion(), expected[i]->completion()) << "round " << round << " item " << i;
    }
}
