/*
 * Tests the free-and-run list, a set of menu entries that each pair a menu text with a program
 * path and an amount index, kept in a registry store under kFreeAndRunKey. Each test builds a
 * RegistryStore in a fresh temporary directory, so nothing carries over between tests. load() runs
 * before the list is used, and replace and remove are expected to write the whole list back to the
 * store at once.
 */
#include "platform/core/registry_store.h"
#include "ramsweep/freeandrun/free_and_run_list.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ramsweep;

namespace {
// Collects only the menu texts in list order, so one expectation can check the whole sort order.
QStringList texts(const TFreeAndRunList &list)
{
    QStringList out;
    for (const auto &e : list.entries())
        out << e.menuText;
    return out;
}
} // namespace

TEST(FreeAndRun, SortedCaseInsensitively)
{
    QTemporaryDir dir;
    platform::RegistryStore store(dir.path());
    TFreeAndRunList list(store);
    list.load();
    list.add({"b editor", "/usr/bin/b", 3});
    list.add({"A tool", "/usr/bin/a", 5});
    // Case is ignored when sorting, so "A tool" comes first although it was added second;
    // indexOfText reports the position after sorting.
    EXPECT_EQ(texts(list), (QStringList {"A tool", "b editor"}));
    EXPECT_EQ(list.indexOfText("b editor"), 1);
}

TEST(FreeAndRun, LoadDropsBlankEntriesAndSaveRenumbers)
{
    QTemporaryDir dir;
    platform::RegistryStore store(dir.path());
    platform::RegistryKey key = store.createKey(kFreeAndRunKey);
    // Entry numbers in the value names are sparse (4, 9, 12, 13, 20), which shows that load does
    // not need them to be consecutive.
    key.writeString("Display 4", "zeta");
    key.writeString("Run 4", "/usr/bin/zeta");
    key.writeInt("Free 4", 7);
    key.writeString("Display 9", "no program"); // "Run 9" missing
    key.writeString("Display 12", "Alpha");
    key.writeString("Run 12", "/usr/bin/alpha"); // "Free 12" missing: 0
    // A text of only spaces counts as blank, so entry 13 is dropped along with entry 9, and three
    // of the five entries remain.
    key.writeString("Display 13", "   ");
    key.writeString("Run 13", "/usr/bin/blank");
    key.writeString("Display 20", "huge");
    key.writeString("Run 20", "/usr/bin/huge");
    key.writeInt("Free 20", 5000);

    TFreeAndRunList list(store);
    list.load();
    ASSERT_EQ(texts(list), (QStringList {"Alpha", "huge", "zeta"}));
    EXPECT_EQ(list.at(0).amountIndex, 0);
    EXPECT_EQ(list.at(1).amountIndex, 48) << "a damaged amount is clamped into the table";
    EXPECT_EQ(list.at(2).amountIndex, 7);
    EXPECT_EQ(list.at(2).programPath, "/usr/bin/zeta");

    // Changing a text re-sorts and renumbers everything from 0.
    TFreeAndRunObject changed = list.at(2);
    changed.menuText = "Beta";
    list.replace(2, changed);
    EXPECT_EQ(texts(list), (QStringList {"Alpha", "Beta", "huge"}));

    // After renumbering, the key holds exactly Display, Run and Free for 0 to 2, and none of the
    // old numbers 4, 12 or 20 remain.
    const platform::RegistryKey saved = store.openKey(kFreeAndRunKey);
    QStringList names = saved.valueNames();
    names.sort();
    EXPECT_EQ(
        names,
        (QStringList {"Display 0", "Display 1", "Display 2", "Free 0", "Free 1", "Free 2", "Run 0", "Run 1", "Run 2"}));
    EXPECT_EQ(saved.readString("Display 1"), "Beta");
    EXPECT_EQ(saved.readString("Run 1"), "/usr/bin/zeta");
    EXPECT_EQ(saved.readInt("Free 1"), 7);

    TFreeAndRunList reread(store);
    reread.load();
    EXPECT_EQ(texts(reread), texts(list));

    reread.remove(0);
    reread.remove(5); // nothing there
    EXPECT_EQ(texts(reread), (QStringList {"Beta", "huge"}));
    // Removal is saved at once: with "Alpha" gone, "Beta" has moved to number 0 in the store.
    EXPECT_EQ(store.openKey(kFreeAndRunKey).readString("Display 0"), "Beta");
}

TEST(FreeAndRun, ProposedMenuText)
{
    // The proposed text is the program name followed by the table amount in megabytes; here index
    // 8 gives 16 MB.
    EXPECT_EQ(TFreeAndRunList::proposedMenuText("notepad", 8), "notepad (16 MB)");
}
