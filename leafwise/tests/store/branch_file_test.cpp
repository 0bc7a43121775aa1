/*
 * Tests the branch file codec: encodeBranch and decodeBranch on byte arrays, and writeBranchFile
 * and readBranchFile on files. Entries built by entry() fill every text field, so round trips
 * compare whole entries. The layout test pins the exact bytes. The damage test feeds cut and
 * corrupted buffers to decodeBranch and checks how many whole entries come back and whether an
 * error is reported.
 */
#include "leafwise/store/branch_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace leafwise;

namespace {

BranchEntry entry(const QString &parent, const QString &key, const QString &title)
{
    BranchEntry e;
    e.parentKey = parent;
    e.recordKey = key;
    e.record.title = title;
    // The body includes the title, so the bodies of different entries differ.
    e.record.body = "{\\rtf1 body of " + title + "}";
    e.record.kindTag = "LFWAB";
    e.record.links = "links";
    e.record.indexValue = "idx";
    e.record.dueDate = "May 1, 2002";
    e.record.modifiedOn = "37000.25";
    e.record.createdOn = "37000.";
    e.state = "E";
    e.image = 5;
    e.sorted = true;
    return e;
}

TEST(BranchFile, RoundTripsEveryFieldInPreOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("iiAB.Itv");
    // The non-ASCII title checks that such characters survive encoding.
    QList<BranchEntry> entries = {entry("KTop", "1", "One \u00e9\u4e2d"), entry("K1", "2", "Two")};
    // The second entry covers an empty state, unsorted, image -1 and a filled reserved2.
    entries[1].state = "";
    entries[1].sorted = false;
    entries[1].image = -1;
    entries[1].record.reserved2 = "r2";
    QString error;
    ASSERT_TRUE(writeBranchFile(path, entries, &error)) << error.toStdString();
    const BranchReadResult back = readBranchFile(path);
    EXPECT_TRUE(back.error.isEmpty()) << back.error.toStdString();
    EXPECT_EQ(back.entries, entries);
}

TEST(BranchFile, LayoutIsLittleEndianLengthsThenTextsThenTwoIntegers)
{
    BranchEntry e;
    e.parentKey = "Root";
    e.recordKey = "7";
    e.sorted = true;
    e.image = 3;
    const QByteArray bytes = encodeBranch({e}).value();
    // 32 bytes of numbers plus "Root" and "7".
    ASSERT_EQ(bytes.size(), 32 + 5);
    // Each text is preceded by its length as a little-endian 16-bit count: 4 for "Root" and 1 for
    // "7".
    EXPECT_EQ(bytes.left(6), QByteArray("\x04\x00Root", 6));
    EXPECT_EQ(bytes.mid(6, 3),
              QByteArray("\x01\x00"
                         "7",
                         3));
    // The last four bytes are image 3 as 03 00, then sorted=true stored as ff ff. That leaves 28
    // bytes for the length prefixes.
    EXPECT_EQ(bytes.right(4), QByteArray("\x03\x00\xff\xff", 4));
}

TEST(BranchFile, TextOver32767CharactersIsRefusedAndTheFileKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("b.Itv");
    ASSERT_TRUE(writeBranchFile(path, {entry("Root", "1", "kept")}));
    BranchEntry big = entry("Root", "2", "Big note");
    // 32767 is the largest signed 16-bit length, so this still encodes, while one more character
    // makes the write fail.
    big.record.body = QString(32767, 'x');
    EXPECT_TRUE(encodeBranch({big}).has_value());
    big.record.body += 'x';
    QString error;
    EXPECT_FALSE(writeBranchFile(path, {big}, &error));
    EXPECT_TRUE(error.contains("Big note")) << error.toStdString();
    EXPECT_TRUE(error.contains("Body")) << error.toStdString();
    // The refused write leaves the earlier file in place, so it still reads back as "kept".
    EXPECT_EQ(readBranchFile(path).entries.value(0).record.title, "kept");
}

TEST(BranchFile, DamagedFileYieldsTheWholeEntriesBeforeTheDamage)
{
    const QByteArray good = encodeBranch({entry("Root", "1", "a"), entry("K1", "2", "b")}).value();
    QByteArray negative = good;
    // First length of the second entry made negative.
    const qsizetype second = encodeBranch({entry("Root", "1", "a")}).value().size();
    // The size of the one-entry encoding is the offset where the second entry begins; -5 is
    // written over its first length.
    qToLittleEndian<qint16>(-5, negative.data() + second);
    struct Case {
        const char *name;
        QByteArray bytes;
        int entries;
        bool error;
    };
    // When a buffer is cut inside the second entry, the first whole entry is kept. A single byte
    // cannot hold a 2-byte length. 0x7fff announces 32767 characters but only three follow.
    const Case cases[] = {
        {"whole", good, 2, false},
        {"empty", QByteArray(), 0, false},
        {"cut in a text", good.left(good.size() - 10), 1, true},
        {"cut in the integers", good.left(good.size() - 1), 1, true},
        {"one odd byte", QByteArray("\x01", 1), 0, true},
        {"negative length", negative, 1, true},
        {"length past the end",
         QByteArray("\xff\x7f"
                    "abc",
                    5),
         0, true},
    };
    for (const Case &c : cases) {
        const BranchReadResult r = decodeBranch(c.bytes);
        EXPECT_EQ(r.entries.size(), c.entries) << c.name;
        EXPECT_EQ(!r.error.isEmpty(), c.error) << c.name;
    }
}

TEST(BranchFile, MissingFileIsAnError)
{
    // An unreadable path is reported through the error text, not through an empty result alone.
    EXPECT_FALSE(readBranchFile("/nonexistent/dir/x.Itv").error.isEmpty());
}

} // namespace
