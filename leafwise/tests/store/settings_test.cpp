/*
 * Tests the settings layer in two parts: the packed string form of the list of open databases, and
 * the store that holds values per section. The list tests encode a known list, decode it back, and
 * show that damaged text keeps only whole entries. The last test runs the settings on a
 * registry-like store in a temporary directory and reads the raw keys back to check where each
 * value lands.
 */
#include "leafwise/store/leafwise_settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace leafwise;

namespace {

TEST(DatabaseList, FormatOfTheSettingsValue)
{
    DatabaseList list;
    list.current = 2;
    list.tabs = {{"/n/A.isd", "A"}, {"/n/Work.isd", "Work"}};
    // Each field is written as a two-digit length followed by its characters. The current tab is
    // "02", "/n/A.isd" is 8 characters so it becomes "08/n/A.isd", then "01A", "11/n/Work.isd" and
    // "04Work".
    EXPECT_EQ(encodeDatabaseList(list), "0208/n/A.isd01A11/n/Work.isd04Work");
    EXPECT_EQ(decodeDatabaseList(u"0208/n/A.isd01A11/n/Work.isd04Work"), list);
}

TEST(DatabaseList, LongPathsKeepTheirTab)
{
    DatabaseList list;
    list.current = 1;
    list.tabs = {{"/home/someone/" + QString(120, 'd') + "/Notes.isd", "Notes"}, {"/n/B.isd", "B"}};
    const QString text = encodeDatabaseList(list);
    // The path is 14 + 120 + 10 = 144 characters, which two digits cannot hold. The length is
    // written instead as "~~" followed by five digits, "00144".
    EXPECT_TRUE(text.startsWith("01~~00144/home"));
    EXPECT_EQ(decodeDatabaseList(text), list);
}

TEST(DatabaseList, DamagedValueKeepsWholeEntriesOnly)
{
    // The second entry declares 11 characters but only 4 remain, so it is dropped whole, while the
    // current index and the first entry are kept.
    const DatabaseList list = decodeDatabaseList(u"0208/n/A.isd01A11/n/Wo");
    EXPECT_EQ(list.current, 2);
    ASSERT_EQ(list.tabs.size(), 1);
    EXPECT_EQ(list.tabs[0].caption, "A");
    EXPECT_TRUE(decodeDatabaseList(u"").tabs.isEmpty());
    // An empty value gives no tabs and a current index of 1, not 0.
    EXPECT_EQ(decodeDatabaseList(u"").current, 1);
}

TEST(LeafwiseSettings, ValuesLiveUnderApplicationAndSection)
{
    QTemporaryDir root;
    platform::RegistryStore store(root.path());
    LeafwiseSettings settings(store);
    EXPECT_EQ(settings.value("Main", "FontName", "Arial"), "Arial");
    EXPECT_FALSE(settings.contains("Main", "FontName"));
    ASSERT_TRUE(settings.setValue("Main", "FontName", "Courier"));
    ASSERT_TRUE(settings.setValue("Printing", "Margin", "10"));
    EXPECT_EQ(settings.value("Main", "FontName"), "Courier");
    // Each section becomes its own key under the application's key, and each value is a string
    // under that key.
    const platform::RegistryKey main = store.openKey("Software\\VB and VBA Program Settings\\Leafwise\\Main");
    ASSERT_TRUE(main.isValid());
    EXPECT_EQ(main.readString("FontName").value_or(""), "Courier");
    EXPECT_TRUE(store.openKey("Software\\VB and VBA Program Settings\\Leafwise\\Printing").isValid());

    DatabaseList list;
    list.tabs = {{"/n/A.isd", "A"}};
    ASSERT_TRUE(settings.setDatabaseList(list));
    // setDatabaseList stores the encoded list as the DatabaseList value of the Main section, and a
    // new settings object over the same store decodes it back.
    EXPECT_EQ(settings.value("Main", "DatabaseList"), "0108/n/A.isd01A");
    EXPECT_EQ(LeafwiseSettings(store).databaseList(), list);

    ASSERT_TRUE(settings.setOpenFolder("/n/dbs"));
    // The folder is read back with a trailing slash added.
    EXPECT_EQ(settings.openFolder(), "/n/dbs/");
    ASSERT_TRUE(settings.setLastOpenedDatabase("/n/dbs/A.isd"));
    EXPECT_EQ(settings.value("Main", "DB Open Database"), "/n/dbs/A.isd");
    ASSERT_TRUE(settings.removeValue("Main", "FontName"));
    EXPECT_FALSE(settings.contains("Main", "FontName"));
}

} // namespace
