/*
 * Tests how GroupListWriter gives each image item its own bitmap file beside the data file, and
 * how GroupListLoader reads it back. The tests cover names of the form data file plus ".b" and
 * digits, names kept across unchanged saves, new names for a changed picture or another data file,
 * and old files swept when their item goes. Files with similar names are left alone. A missing
 * bitmap drops only its own item and gives one error message.
 */
#include "clipsheaf/model/bitmap_files.h"
#include "clipsheaf/model/group_list_loader.h"
#include "clipsheaf/model/group_list_writer.h"
#include "clipsheaf/model/messages.h"
#include "test_support.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clipsheaf;
using namespace clipsheaf::testing;

namespace {
QStringList bitmapFiles(const QTemporaryDir &dir)
{
    // The pattern also catches data.db.backup and data.db.b12x. Both exist before and after, so
    // comparing sorted listings shows only files the writer created or removed.
    QStringList names = QDir(dir.path()).entryList({"data.db.b*"}, QDir::Files, QDir::Name);
    return names;
}
} // namespace

TEST(BitmapFiles, NamedOnceKeptAcrossSavesAndSweptAfterRemoval)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    PasteList list;
    list.appendCategory("Pics");
    list.setCurrentCategory(0);
    list.addItem(capturedImageItem(samplePicture(20, 10, 1), "Pics"), false);
    list.addItem(capturedImageItem(samplePicture(8, 30, 2), "Pics"), false);
    writeBytes(dir.filePath("data.db.backup"), "mine"); // not a bitmap file of ours
    // Digits followed by a letter do not form a bitmap name, so the sweep must leave this file
    // too; the check comes after the third save.
    writeBytes(dir.filePath("data.db.b12x"), "mine too");

    GroupListWriter writer;
    const auto first = writer.save(list, path);
    ASSERT_TRUE(first.ok);
    ASSERT_EQ(first.newBitmapFiles.size(), 2);
    // The pattern allows one to three digits after ".b" on the escaped full path of data.db.
    const QRegularExpression name("^" + QRegularExpression::escape(dir.filePath("data.db")) + "\\.b\\d{1,3}$");
    for (const QString &file : first.newBitmapFiles)
        EXPECT_TRUE(name.match(file).hasMatch()) << file.toStdString();
    // After a save an image item's Text holds its bitmap path; the first new file belongs to row
    // 0.
    EXPECT_EQ(list.item(0, 0).Text, first.newBitmapFiles[0]);

    const QStringList before = bitmapFiles(dir);
    const auto second = writer.save(list, path);
    ASSERT_TRUE(second.ok);
    // Saving an unchanged list again neither writes nor deletes a bitmap file.
    EXPECT_TRUE(second.newBitmapFiles.isEmpty());
    EXPECT_TRUE(second.sweptFiles.isEmpty());
    EXPECT_EQ(bitmapFiles(dir), before);

    const QString removed = list.item(0, 1).Text;
    list.removeItem(0, 1);
    const auto third = writer.save(list, path);
    ASSERT_TRUE(third.ok);
    // Only the removed item's file is swept; the other bitmap file and the look-alike names stay.
    EXPECT_EQ(third.sweptFiles, QStringList {removed});
    EXPECT_FALSE(QFileInfo::exists(removed));
    EXPECT_TRUE(QFileInfo::exists(list.item(0, 0).Text));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("data.db.backup")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("data.db.b12x")));

    RecordingFeedback feedback;
    PasteList again;
    GroupListLoader(feedback, dir.path(), false).load(again, path);
    ASSERT_EQ(again.category(0).itemCount(), 1);
    // Both sides are converted to RGB32, so a format change in the file round trip does not break
    // equality.
    EXPECT_EQ(again.item(0, 0).Picture.convertToFormat(QImage::Format_RGB32),
              list.item(0, 0).Picture.convertToFormat(QImage::Format_RGB32));
    // The row left at 0 is the 8 x 30 picture: addItem placed the later picture above the earlier
    // one.
    EXPECT_EQ(again.item(0, 0).Alias, QString("Image: 8 x 30"));
    EXPECT_TRUE(feedback.messages.isEmpty());
}

TEST(BitmapFiles, AChangedPictureGetsANewFile)
{
    QTemporaryDir dir;
    PasteList list;
    list.appendCategory("Pics");
    list.appendItem(0, capturedImageItem(samplePicture(5, 5, 1), "Pics"));
    GroupListWriter writer;
    ASSERT_TRUE(writer.save(list, dir.filePath("data.db")).ok);
    const QString old = list.item(0, 0).Text;
    list.item(0, 0).Picture = samplePicture(6, 6, 2);
    // The item is marked as changed so that the writer gives it a new file and sweeps the old one.
    list.item(0, 0).markPictureChanged();
    const auto saved = writer.save(list, dir.filePath("data.db"));
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.sweptFiles, QStringList {old});
    EXPECT_EQ(BitmapFiles::load(list.item(0, 0).Text)->size(), QSize(6, 6));
}

TEST(BitmapFiles, MissingBitmapDropsTheItemWithItsMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    PasteList list;
    list.appendCategory("Mixed");
    list.appendItem(0, textItem("before"));
    list.appendItem(0, capturedImageItem(samplePicture(4, 4, 3), "Mixed"));
    list.appendItem(0, textItem("after"));
    ASSERT_TRUE(GroupListWriter().save(list, path).ok);
    const QString bitmap = list.item(0, 1).Text;
    ASSERT_TRUE(QFile::remove(bitmap));

    RecordingFeedback feedback;
    PasteList again;
    const auto result = GroupListLoader(feedback, dir.path(), false).load(again, path);
    EXPECT_EQ(result.outcome, GroupListLoader::Outcome::Loaded);
    // Only the item with the missing file is dropped; its neighbours keep their order.
    EXPECT_EQ(result.droppedItems, 1);
    ASSERT_EQ(again.category(0).itemCount(), 2);
    EXPECT_EQ(again.item(0, 0).Text, QString("before"));
    EXPECT_EQ(again.item(0, 1).Text, QString("after"));
    ASSERT_EQ(feedback.messages.size(), 1);
    EXPECT_EQ(feedback.messages[0].first, QString("Error"));
    EXPECT_EQ(feedback.messages[0].second,
              "Error loading a bitmap item, bitmap data file not found.  Please be sure that if you moved this "
              "database, you shipped ALL files with it (i.e. data.db, data.db.bXXX).\r\n\r\n" +
                  bitmap + " not found.");
}

TEST(BitmapFiles, NamesAreFoundWhenTheRandomOnesAreTaken)
{
    QTemporaryDir dir;
    const QString data = dir.filePath("data.db");
    // Every name from .b0 to .b999 is taken beforehand, so newPath has to go beyond them; with
    // seed 7 it returns .b1000.
    for (int n = 0; n < 1000; ++n)
        writeBytes(data + ".b" + QString::number(n), "x");
    std::mt19937 random(7);
    EXPECT_EQ(BitmapFiles::newPath(data, random), data + ".b1000");
    // belongsTo accepts four digits, but needs at least one digit after ".b" and a base name
    // matching in case.
    EXPECT_TRUE(BitmapFiles::belongsTo("data.db", "data.db.b1000"));
    EXPECT_FALSE(BitmapFiles::belongsTo("data.db", "data.db.b"));
    EXPECT_FALSE(BitmapFiles::belongsTo("data.db", "DATA.DB.b1"));
    EXPECT_FALSE(BitmapFiles::belongsTo("data.db", "data.db.bak"));
}

TEST(BitmapFiles, SavingUnderAnotherNameGivesThatFileItsOwnBitmaps)
{
    QTemporaryDir dir;
    PasteList list;
    list.appendCategory("Pics");
    list.appendItem(0, capturedImageItem(samplePicture(7, 3, 4), "Pics"));
    GroupListWriter writer;
    ASSERT_TRUE(writer.save(list, dir.filePath("data.db")).ok);
    const QString first = list.item(0, 0).Text;

    // Saving under another name gives the item a new file for copy.db, and its Text now points
    // there.
    const auto copy = writer.save(list, dir.filePath("copy.db"));
    ASSERT_TRUE(copy.ok);
    ASSERT_EQ(copy.newBitmapFiles.size(), 1);
    EXPECT_TRUE(list.item(0, 0).Text.startsWith(dir.filePath("copy.db.b")));

    // The first file drops its item: its own bitmap goes, the copy's stays.
    PasteList emptied;
    emptied.appendCategory("Pics");
    // Saving an empty list as data.db sweeps only data.db's file. The copy's file belongs to
    // copy.db, so it stays loadable.
    ASSERT_TRUE(writer.save(emptied, dir.filePath("data.db")).ok);
    EXPECT_FALSE(QFileInfo::exists(first));
    RecordingFeedback feedback;
    PasteList reloaded;
    GroupListLoader(feedback, dir.path(), false).load(reloaded, dir.filePath("copy.db"));
    EXPECT_TRUE(feedback.messages.isEmpty());
    ASSERT_EQ(reloaded.category(0).itemCount(), 1);
    EXPECT_EQ(reloaded.item(0, 0).Picture.size(), QSize(7, 3));
}
