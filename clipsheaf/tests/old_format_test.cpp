/*
 * Checks how the loader handles a file in the older text layout. A good file must be converted,
 * reported and rewritten so that a second load reads it as current. A damaged file must fail and
 * leave its bytes both in place and in a ".corrupt" copy. Each test writes raw bytes into a
 * temporary folder, loads them through loadFile with true as the second argument, then checks the
 * list, the recorded messages and the files left behind.
 */
#include "clipsheaf/model/bitmap_files.h"
#include "clipsheaf/model/group_list_loader.h"
#include "clipsheaf/model/messages.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clipsheaf;
using namespace clipsheaf::testing;

TEST(OldFormat, IsConvertedAndSavedInTheCurrentLayout)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    // The third old item names "C:\Old\b17.bmp", yet the test expects its 6 x 4 picture to load,
    // so the loader must find the bitmap by its bare name beside data.db.
    samplePicture(6, 4, 9).save(dir.filePath("b17.bmp"), "BMP");
    const QByteArray old = "12\r\nWork\r\n\r\n"
                           "Work\r\nhello\r\n2\r\nline 1\r\nline 2\r\n2\r\n1\r\n0\r\n3\r\n"
                           "12\r\nnumbered\r\n1\r\nn\r\n0\r\n0\r\n0\r\n0\r\n"
                           "Work\r\nImage: 6 x 4\r\n1\r\nC:\\Old\\b17.bmp\r\n0\r\n0\r\n1\r\n0\r\n"
                           "Work\r\nImage: 1 x 1\r\n1\r\nC:\\Old\\b99.bmp\r\n0\r\n0\r\n1\r\n0\r\n"
                           "\r\n";
    writeBytes(path, old);

    const auto loaded = loadFile(path, true);
    auto &[list, feedback, result] = *loaded;
    EXPECT_EQ(result.outcome, GroupListLoader::Outcome::Converted);
    ASSERT_EQ(list.categoryNames(), (QStringList {"Category_12", "Work"}));
    ASSERT_EQ(list.category(1).itemCount(), 2);
    EXPECT_EQ(list.item(1, 0).Text, QString("line 1\r\nline 2"));
    EXPECT_EQ(list.item(1, 0).Action, ItemAction::Enter);
    EXPECT_EQ(list.item(1, 0).PasteMethod, 1);
    EXPECT_EQ(list.item(1, 0).RepeatCount, 3);
    EXPECT_EQ(list.item(1, 1).Picture.size(), QSize(6, 4));
    ASSERT_EQ(list.category(0).itemCount(), 1);
    EXPECT_EQ(list.item(0, 0).Alias, QString("numbered"));

    const QString missing = dir.filePath("b99.bmp");
    // The three messages come in this order: the old-format notice, the missing bitmap with its
    // path in the data file's folder, and the completion notice.
    EXPECT_EQ(feedback.messages.size(), 3);
    EXPECT_EQ(feedback.texts().value(0), QString::fromLatin1(msg::kOldFormat));
    EXPECT_EQ(feedback.texts().value(1), QString::fromLatin1(msg::kOldBitmapMissing) + missing + " not found.");
    EXPECT_EQ(feedback.texts().value(2), QString::fromLatin1(msg::kConversionDone));

    // The old bitmap went; the picture now lives in a file of the new kind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("b17.bmp")));
    // The converted image item's Text holds the path of its new picture file, and belongsTo checks
    // that file name against the data file's name.
    EXPECT_TRUE(BitmapFiles::belongsTo("data.db", QFileInfo(list.item(1, 1).Text).fileName()));

    RecordingFeedback again;
    PasteList reloaded;
    // A fresh loader must report a plain load with no messages and an identical list, which shows
    // the conversion was saved in the current layout.
    const auto second = GroupListLoader(again, dir.path(), false).load(reloaded, path);
    EXPECT_EQ(second.outcome, GroupListLoader::Outcome::Loaded);
    EXPECT_TRUE(again.messages.isEmpty());
    EXPECT_EQ(describe(reloaded), describe(list));
}

TEST(OldFormat, DamagedOldFileTakesTheRecoveryPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    // Where the good file above has a line count after the alias, this one has a word and then
    // ends.
    const QByteArray old = "Work\r\n\r\nWork\r\nalias\r\nmany\r\n";
    writeBytes(path, old);
    const auto result = loadFile(path, true)->result;
    EXPECT_EQ(result.outcome, GroupListLoader::Outcome::Failed);
    // A failed load leaves the original untouched and keeps a byte-for-byte copy under the same
    // name plus ".corrupt".
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(readBytes(path + ".corrupt"), old);
}
