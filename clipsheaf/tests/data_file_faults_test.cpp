// Data files that were lost or misread before: links, files from Windows,
// texts beyond the code page, and earlier layouts that look current.
#include "clipsheaf/model/bitmap_files.h"
#include "clipsheaf/model/group_list_loader.h"
#include "clipsheaf/model/group_list_writer.h"
#include "clipsheaf/model/stored_group_list.h"
#include "test_support.h"
#include "platform/core/text_codec.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clipsheaf;
using namespace clipsheaf::testing;

namespace {
GroupListLoader::Result load(PasteList &list, const QString &path, RecordingFeedback &feedback)
{
    // The loader is given the directory of the file itself, which the link test relies on when the
    // path is a link.
    return GroupListLoader(feedback, QFileInfo(path).absolutePath(), false).load(list, path);
}
} // namespace

TEST(DataFileFaults, SavingThroughASymbolicLinkWritesItsTarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("synced"));
    const QString real = dir.filePath("synced/data.db"), link = dir.filePath("data.db");
    PasteList list;
    fillSample(list, 1, 1, 3, 1);
    // Saved first to the real file, then reached only through the link for loading and saving.
    ASSERT_TRUE(GroupListWriter().save(list, real).ok);
    ASSERT_TRUE(QFile::link(real, link));

    RecordingFeedback feedback;
    PasteList viaLink;
    ASSERT_EQ(load(viaLink, link, feedback).outcome, GroupListLoader::Outcome::Loaded);
    viaLink.appendItem(0, textItem("added through the link"));
    // A picture item adds a bitmap file on saving, showing where such files are written.
    viaLink.appendItem(0, capturedImageItem(samplePicture(3, 5, 1), viaLink.category(0).name));
    ASSERT_TRUE(GroupListWriter().save(viaLink, link).ok);

    // Saving left the link a link instead of replacing it with a regular file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    RecordingFeedback again;
    PasteList reloaded;
    ASSERT_EQ(load(reloaded, real, again).outcome, GroupListLoader::Outcome::Loaded);
    EXPECT_TRUE(again.messages.isEmpty()) << again.texts().join('\n').toStdString();
    // Loaded from the real path, the content equals what was saved through the link, and loading
    // reported nothing.
    EXPECT_EQ(describe(reloaded), describe(viaLink));
    // The pictures live beside the file they belong to.
    EXPECT_EQ(QDir(dir.filePath("synced")).entryList({"data.db.b*"}, QDir::Files).size(), 2);
    EXPECT_TRUE(QDir(dir.path()).entryList({"data.db.b*"}, QDir::Files).isEmpty());
}

TEST(DataFileFaults, WindowsBitmapPathsAreFoundByNameAndNeverSwept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    // A real bitmap, named like the first item's Windows path.
    ASSERT_TRUE(samplePicture(4, 3, 7).save(dir.filePath("data.db.b123"), "BMP"));
    // Named by a dropped item (not a picture at all): kept for the user.
    writeBytes(dir.filePath("data.db.b45"), "not a bitmap");
    writeBytes(dir.filePath("data.db.b9"), "named by nothing");
    // One category with three items: two whose text is a Windows path to a bitmap and one plain
    // text; each item is alias, a "1" line, text and a flags line, with the trailer last.
    writeBytes(path,
               "Pictures\r\n0\r\n0\r\n3\r\n"
               "Image: 4 x 3\r\n1\r\nC:\\Users\\Ann\\Clipsheaf\\data.db.b123\r\n0010\r\n"
               "Broken\r\n1\r\nC:\\Users\\Ann\\Clipsheaf\\data.db.b45\r\n0010\r\n"
               "words\r\n1\r\nsome text\r\n0000\r\n"
               "CS: 2.0\r\n");

    RecordingFeedback feedback;
    PasteList list;
    const auto result = load(list, path, feedback);
    EXPECT_EQ(result.outcome, GroupListLoader::Outcome::Loaded);
    // The item naming the non-bitmap file is dropped, leaving the picture and the text.
    EXPECT_EQ(result.droppedItems, 1);
    ASSERT_EQ(list.category(0).itemCount(), 2);
    EXPECT_EQ(list.item(0, 0).Picture.size(), QSize(4, 3));
    // The Windows path is matched by file name in the data file's folder, and the item's text
    // becomes that local path.
    EXPECT_EQ(list.item(0, 0).Text, dir.filePath("data.db.b123"));

    GroupListWriter writer;
    const auto saved = writer.save(list, path);
    ASSERT_TRUE(saved.ok);
    // The existing bitmap is reused, so saving wrote no new bitmap file.
    EXPECT_TRUE(saved.newBitmapFiles.isEmpty());
    // Only the file named by nothing is swept; the one named by the dropped item stays.
    EXPECT_EQ(saved.sweptFiles, QStringList {dir.filePath("data.db.b9")});
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("data.db.b123")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("data.db.b45")));

    RecordingFeedback again;
    PasteList reloaded;
    load(reloaded, path, again);
    EXPECT_EQ(reloaded.item(0, 0).Picture.size(), QSize(4, 3));
}

TEST(DataFileFaults, TextsBeyondTheCodePageRoundTripExactly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    const QString hello = QString::fromUtf8("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xf0\x9f\x98\x80");
    PasteList list;
    list.appendCategory("Mixed");
    list.appendItem(0, capturedTextItem(hello, "Mixed"));
    // Its final CRLF is not kept on reload, as checked below.
    list.appendItem(0, textItem(QString::fromUtf8("two \xe2\x86\x92\r\nlines \xe6\x97\xa5\r\n"), "arrows"));
    TItemRec extra = textItem("plain", "plain alias");
    // Extra text after the paste, repeated 12 times, has to survive alongside the main text.
    extra.Action = ItemAction::ExtraText;
    extra.ExtraText = QString::fromUtf8("then \xce\xa9");
    extra.RepeatCount = 12;
    list.appendItem(0, extra);
    list.appendItem(0, textItem(QString(), QString::fromUtf8("empty \xe2\x98\x83")));
    // A text the code page can hold, for which no added line is written.
    list.appendItem(0, textItem(QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac"), "held by the code page"));
    ASSERT_TRUE(GroupListWriter().save(list, path).ok);

    // The first saved bytes are kept for the reader that knows nothing of the added line.
    const QByteArray bytes = readBytes(path);
    RecordingFeedback feedback;
    PasteList reloaded;
    ASSERT_EQ(load(reloaded, path, feedback).outcome, GroupListLoader::Outcome::Loaded);
    EXPECT_TRUE(feedback.messages.isEmpty()) << feedback.texts().join('\n').toStdString();
    ASSERT_EQ(reloaded.category(0).itemCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reloaded.item(0, i).Alias, list.item(0, i).Alias);
        EXPECT_EQ(reloaded.item(0, i).ExtraText, list.item(0, i).ExtraText);
        // Alias, extra text and repeat count come back unchanged for all five items.
        EXPECT_EQ(reloaded.item(0, i).RepeatCount, list.item(0, i).RepeatCount);
    }
    EXPECT_EQ(reloaded.item(0, 0).Text, hello);
    // Like every text, the final line break is not kept.
    EXPECT_EQ(reloaded.item(0, 1).Text, QString::fromUtf8("two \xe2\x86\x92\r\nlines \xe6\x97\xa5"));

    // Saved and loaded again, nothing changes any more.
    ASSERT_TRUE(GroupListWriter().save(reloaded, path).ok);
    const QByteArray resaved = readBytes(path);
    PasteList third;
    ASSERT_EQ(load(third, path, feedback).outcome, GroupListLoader::Outcome::Loaded);
    EXPECT_EQ(describe(third), describe(reloaded));
    ASSERT_TRUE(GroupListWriter().save(third, path).ok);
    // The second and third saves give identical bytes, so the file reaches a stable form after one
    // reload.
    EXPECT_EQ(readBytes(path), resaved);

    // A reader that knows nothing of the added line takes each item as a
    // plain one whose characters the code page lacks read as '?', and passes
    // over the added line while seeking the flags line.
    const StoredParse plain = parseStoredGroupList(platform::Cp1252::toUnicode(bytes));
    // That reader must still parse the file without a fault.
    ASSERT_TRUE(plain.ok) << plain.fault.toStdString();
    const StoredItem &first = plain.list.categories[0].items[0];
    // Each character the code page lacks is read as '?'.
    EXPECT_EQ(first.text, QString("?????? ??"));
    EXPECT_EQ(first.alias, QString("?????? ??"));
    EXPECT_EQ(first.flags, QString("0000"));
    ASSERT_EQ(first.skipped.size(), 1);
    // The whole added line is kept as a skipped line by that reader.
    EXPECT_EQ(first.skipped[0], QString("~utf8 A=0J/RgNC40LLQtdGCIPCfmIA= T=0J/RgNC40LLQtdGCIPCfmIA="));
    EXPECT_EQ(plain.list.categories[0].items[1].skipped.size(), 2); // the text's empty last line first
    EXPECT_EQ(plain.list.categories[0].items[4].skipped.size(), 0); // cp1252 holds it: as before
}

TEST(DataFileFaults, ACodePageFileIsWrittenByteForByteAsBefore)
{
    // The documented layout, with no added line for texts the code page holds.
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    PasteList list;
    list.appendCategory("Work");
    list.appendItem(0, textItem(QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cquoted\xe2\x80\x9d"), "a"));
    ASSERT_TRUE(GroupListWriter().save(list, path).ok);
    // The bytes are exactly category name, two zero lines, item count, alias, "1", the text in
    // single-byte code page form, flags "0000" and the "CS: 2.0" trailer, each ended by CRLF.
    EXPECT_EQ(readBytes(path),
              QByteArray("Work\r\n0\r\n0\r\n1\r\na\r\n1\r\ncaf\xe9 \x80 \x93quoted\x94\r\n0000\r\nCS: 2.0\r\n"));
}

TEST(DataFileFaults, AStaleUnicodeLineIsIgnored)
{
    // An older program changed the text and dropped nothing: the added line no
    // longer matches the plain text, so the plain text wins.
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    writeBytes(path,
               "C\r\n0\r\n0\r\n1\r\n"
               "a\r\n1\r\nedited\r\n~utf8 T=0J/RgNC40LLQtdGCIPCfmIA=\r\n0000\r\nCS: 2.0\r\n");
    RecordingFeedback feedback;
    PasteList list;
    ASSERT_EQ(load(list, path, feedback).outcome, GroupListLoader::Outcome::Loaded);
    ASSERT_EQ(list.category(0).itemCount(), 1);
    // The plain text wins and the stale added line is dropped.
    EXPECT_EQ(list.item(0, 0).Text, QString("edited"));
}

TEST(DataFileFaults, OldFileWhoseSecondCategoryIsANumberIsConverted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    writeBytes(path,
               "Work\r\n12\r\n\r\n"
               "12\r\nnumbered\r\n1\r\nn\r\n0\r\n0\r\n0\r\n0\r\n"
               "Work\r\nhello\r\n1\r\nhello there\r\n2\r\n1\r\n0\r\n3\r\n");
    RecordingFeedback feedback;
    PasteList list;
    // With the third argument true the earlier layout is accepted and converted.
    const auto result = GroupListLoader(feedback, dir.path(), true).load(list, path);
    EXPECT_EQ(result.outcome, GroupListLoader::Outcome::Converted);
    EXPECT_FALSE(result.fromBackup);
    // Conversion is not damage, so no corrupt copy of the file is left beside it.
    EXPECT_FALSE(QFileInfo::exists(GroupListLoader::corruptPathFor(path)));
    // The numbered category gets the name "Category_12".
    ASSERT_EQ(list.categoryNames(), (QStringList {"Work", "Category_12"}));
    ASSERT_EQ(list.category(1).itemCount(), 1);
    EXPECT_EQ(list.item(1, 0).Alias, QString("numbered"));
    EXPECT_EQ(list.item(0, 0).Text, QString("hello there"));
    // The repeat count 3 comes from the older layout's lines.
    EXPECT_EQ(list.item(0, 0).RepeatCount, 3);

    // A damaged current file is still taken for damaged.
    QTemporaryDir other;
    const QString damaged = other.filePath("data.db");
    // Declares two items but holds one and lacks the trailer, so it must fail instead of being
    // taken for an earlier layout.
    writeBytes(damaged, "Work\r\n0\r\n0\r\n2\r\na\r\n1\r\nt\r\n0000\r\n");
    RecordingFeedback seen;
    PasteList cut;
    EXPECT_EQ(GroupListLoader(seen, other.path(), false).load(cut, damaged).outcome, GroupListLoader::Outcome::Failed);
    // Failing to load leaves a corrupt copy at the path corruptPathFor gives.
    EXPECT_TRUE(QFileInfo::exists(GroupListLoader::corruptPathFor(damaged)));
}

TEST(DataFileFaults, WindowsFlagsLinesWithLongRepeatCountsAreRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    const QByteArray bytes = "Work\r\n0\r\n0\r\n4\r\n"
                             "ten\r\n1\r\nt\r\n10010\r\n"
                             "hundreds\r\n1\r\nh\r\n200250\r\n"
                             "most\r\n1\r\nm\r\n\r\n5009999\r\nextra\r\n"
                             "after\r\n1\r\na\r\n0003\r\n"
                             "CS: 2.0\r\n";
    writeBytes(path, bytes);
    RecordingFeedback feedback;
    PasteList list;
    const auto result = load(list, path, feedback);
    EXPECT_EQ(result.outcome, GroupListLoader::Outcome::Loaded);
    EXPECT_TRUE(feedback.messages.isEmpty()) << feedback.texts().join('\n').toStdString();
    ASSERT_EQ(list.category(0).itemCount(), 4);
    EXPECT_EQ(list.item(0, 0).Action, ItemAction::Tab);
    EXPECT_EQ(list.item(0, 0).RepeatCount, 10);
    EXPECT_EQ(list.item(0, 1).Action, ItemAction::Enter);
    EXPECT_EQ(list.item(0, 1).PasteMethod, 0);
    EXPECT_EQ(list.item(0, 1).RepeatCount, 250);
    EXPECT_EQ(list.item(0, 2).Action, ItemAction::ExtraText);
    EXPECT_EQ(list.item(0, 2).RepeatCount, 9999);
    EXPECT_EQ(list.item(0, 2).ExtraText, QString("extra"));
    EXPECT_EQ(list.item(0, 3).RepeatCount, 3);

    // The stored form keeps those lines as they are.
    const StoredParse parsed = parseStoredGroupList(platform::Cp1252::toUnicode(bytes));
    ASSERT_TRUE(parsed.ok);
    EXPECT_FALSE(storedGroupListProblem(parsed.list).has_value());
    // Serialising the parsed form gives back the original text exactly, long flags lines included.
    EXPECT_EQ(serializeStoredGroupList(parsed.list), platform::Cp1252::toUnicode(bytes));
}
