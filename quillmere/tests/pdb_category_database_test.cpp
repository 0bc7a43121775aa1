/*
 * Tests reading category names from a handheld database image. Names come from 16-byte slots in
 * the application info block, and empty slots are skipped. A wrong type, an unreadable image or a
 * missing file yields the single name Unfiled with available false.
 */
#include "quillmere/pdb/category_database.h"
#include "pdb_test_image.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::testing;

namespace {

// A category database: header, one record entry, the application info block
// (16-bit field + 16 names of 16 bytes), then one record.
QByteArray categories(const QList<QByteArray> &names, int blockSize = 2 + 16 * 16)
{
    // The block is built at full size so each name lands at 2 + 16 * i, and only then is it cut to
    // blockSize to model a short block.
    QByteArray block(2 + 16 * 16, '\0');
    for (int i = 0; i < names.size(); ++i)
        block.replace(2 + 16 * i, names[i].size(), names[i]);
    block.truncate(blockSize);
    ImageOptions o;
    o.type = "STAt";
    // The info block goes right after the header and one record entry, and the record's offset is
    // moved past it. The block is inserted there once image() has built the rest.
    const int appInfo = at::entry(1);
    o.appInfo = quint32(appInfo);
    o.offsets = {quint32(appInfo + block.size())};
    QByteArray b = image({QByteArray("record")}, o);
    b.insert(appInfo, block);
    return b;
}

} // namespace

TEST(CategoryDatabase, ReadsNonEmptyNamesInOrder)
{
    const auto r = CategoryDatabase::parse(categories({"Unfiled", "Business", "", "Personal"}));
    EXPECT_TRUE(r.available);
    EXPECT_EQ(r.names, (QStringList {"Unfiled", "Business", "Personal"}));
}

TEST(CategoryDatabase, ShortBlockLeavesLaterNamesEmpty)
{
    // The block ends inside the third name.
    const auto r = CategoryDatabase::parse(categories({"One", "Two", "Three"}, 2 + 16 * 2 + 5));
    EXPECT_TRUE(r.available);
    EXPECT_EQ(r.names, (QStringList {"One", "Two"}));
}

TEST(CategoryDatabase, FallsBackToUnfiled)
{
    const QStringList unfiled {QStringLiteral("Unfiled")};
    QByteArray wrongType = categories({"A"});
    wrongType.replace(at::TypeAt, 4, "Data");
    // Both a type other than STAt and a 40-byte image of zeros are rejected.
    const QByteArray inputs[] = {wrongType, QByteArray(40, '\0')};
    for (const QByteArray &b : inputs) {
        const auto r = CategoryDatabase::parse(b);
        EXPECT_FALSE(r.available);
        EXPECT_EQ(r.names, unfiled);
    }
    EXPECT_FALSE(CategoryDatabase::read(QString()).available);
    QTemporaryDir dir;
    EXPECT_EQ(CategoryDatabase::read(dir.path()).names, unfiled);
}

TEST(CategoryDatabase, ReadsTheFileFromTheBackupFolder)
{
    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath("quillmere_categories.pdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(categories({"Home", "Work"}));
    f.close();
    const auto r = CategoryDatabase::read(dir.path());
    EXPECT_TRUE(r.available);
    EXPECT_EQ(r.names, (QStringList {"Home", "Work"}));
}
