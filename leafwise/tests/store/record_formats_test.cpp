/*
 * Tests the text encodings stored in records: the tree blob, the index value list, the section
 * list, the two-digit section number, and the legacy category layout with its key helpers. Each
 * encoding is a run of decimal counts, each followed by that many characters. The tests therefore
 * check exact output, refusal of values too long for their count, and that damaged input keeps the
 * entries read before the damage and sets an error.
 */
#include "leafwise/store/record_keys.h"
#include "leafwise/store/record_lists.h"
#include "leafwise/store/tree_blob.h"

#include <gtest/gtest.h>

using namespace leafwise;

namespace {

TEST(TreeBlob, EncodesFixedPartsAroundTheThreeTexts)
{
    // In the expected blob each entry is a two-digit count and the parent key ("04Root"), a
    // two-digit count and the node key, a three-digit count and the title, then the fixed fields.
    const QList<TreeBlobEntry> entries = {
        {"Root", "RLFW1A", "\u00b6 Section 1", true, 2, true},
        {"RLFW1A", "K36892.5", "Child", false, 5, false},
    };
    const auto blob = encodeTreeBlob(entries);
    ASSERT_TRUE(blob);
    EXPECT_EQ(*blob,
              QStringLiteral("04Root06RLFW1A011\u00b6 Section 100001E021"
                             "06RLFW1A08K36892.5005Child00001C050"));
    const TreeBlobResult back = decodeTreeBlob(*blob);
    EXPECT_TRUE(back.error.isEmpty());
    EXPECT_EQ(back.entries, entries);
}

// The field widths (2 + 2 + 3 + 5 + 1 + 2 + 1) make 16 fixed characters per
// entry; the reader advances by what it reads, never by a fixed count.
TEST(TreeBlob, TitleOf999CharactersLoads)
{
    const QString title(999, QChar('t'));
    const QList<TreeBlobEntry> entries = {{"Root", "RS", title, false, 2, false}, {"RS", "K1", "x", true, 5, true}};
    const auto blob = encodeTreeBlob(entries);
    ASSERT_TRUE(blob);
    // For the 999-character title the first entry is 16 fixed + 4 (Root) + 2 (RS) + 999 = 1021
    // characters, and the second is 16 + 2 + 2 + 1 = 21, 1042 in all.
    EXPECT_EQ(blob->size(), (16 + 4 + 2 + 999) + (16 + 2 + 2 + 1));
    const TreeBlobResult back = decodeTreeBlob(*blob);
    EXPECT_TRUE(back.error.isEmpty()) << back.error.toStdString();
    EXPECT_EQ(back.entries, entries);
}

TEST(TreeBlob, RefusesWhatTheCountsCannotHold)
{
    struct Case {
        TreeBlobEntry entry;
        const char *why;
    };
    // A node key of 99 characters, a title of 999 and a picture value of 99 are the largest their
    // counts hold, so they encode. Each later case is one past a limit and must be refused with an
    // error naming the field.
    const Case cases[] = {
        {{"Root", "R" + QString(98, 'k'), QString(999, 't'), false, 99, false}, nullptr},
        {{"Root", "R" + QString(100, 'k'), "ok", false, 2, false}, "node key"},
        {{QString(100, 'p'), "K1", "ok", false, 2, false}, "parent key"},
        {{"Root", "R1", QString(1000, 't'), false, 2, false}, "title"},
        {{"Root", "R1", "ok", false, 100, false}, "picture"},
    };
    for (const Case &c : cases) {
        QString error;
        const auto blob = encodeTreeBlob({c.entry}, &error);
        // A null reason marks the case that must encode.
        if (!c.why) {
            EXPECT_TRUE(blob.has_value());
            continue;
        }
        EXPECT_FALSE(blob.has_value()) << c.why;
        EXPECT_TRUE(error.contains(QLatin1String(c.why))) << error.toStdString();
    }
}

TEST(TreeBlob, DamagedBlobKeepsTheEntriesBeforeTheDamage)
{
    const QString good = *encodeTreeBlob({{"Root", "RS", "Top", true, 2, false}, {"RS", "K1", "One", false, 5, false}});
    struct Case {
        QString blob;
        int entries;
    };
    // Cutting three characters breaks the second entry, so only the first is kept. Appended text
    // that cannot form a whole entry keeps both entries but sets the error. The hand-written blob
    // ends a first entry after only four of its nine closing fixed characters, so no entry is
    // kept.
    const Case cases[] = {
        {good, 2},
        {good.left(good.size() - 3), 1}, // cut inside the second entry
        {good + "9", 2}, // trailing garbage
        {good + "0xRoot", 2}, // a count that is not a number
        {good + "99ab", 2}, // a count past the end
        {QStringLiteral("04Root02RS003Top0000"), 0},
        {QString(), 0},
    };
    for (const Case &c : cases) {
        const TreeBlobResult r = decodeTreeBlob(c.blob);
        EXPECT_EQ(r.entries.size(), c.entries) << c.blob.toStdString();
        // Only the intact blob and the empty string decode without an error.
        EXPECT_EQ(r.error.isEmpty(), c.blob == good || c.blob.isEmpty()) << c.blob.toStdString();
    }
    EXPECT_EQ(treeBlobErrorMessage("entry 2: cut"), "Error Loading Note ... entry 2: cut");
}

TEST(IndexValueList, OneEmptyValueIsStoredEmptyAndReloadsEmpty)
{
    // A list of one empty value encodes to an empty string. Both an empty string and "000" decode
    // to no values.
    EXPECT_EQ(encodeIndexValueList({""}).value(), QString());
    EXPECT_TRUE(decodeIndexValueList(QString()).isEmpty());
    EXPECT_TRUE(decodeIndexValueList(QStringLiteral("000")).isEmpty());
    const QStringList values = {"Done", "", "Urgent"};
    // Values use three-digit counts: "004Done", then "000" for the empty middle value, then
    // "006Urgent".
    EXPECT_EQ(encodeIndexValueList(values).value(), QStringLiteral("004Done000006Urgent"));
    EXPECT_EQ(decodeIndexValueList(QStringLiteral("004Done000006Urgent")), values);
    // 1000 characters do not fit a three-digit count, so encoding gives no value.
    EXPECT_FALSE(encodeIndexValueList({QString(1000, 'v')}).has_value());
    QString error;
    // The count 010 asks for ten characters where only three remain; the value before it is kept
    // and the error is set.
    EXPECT_EQ(decodeIndexValueList(QStringLiteral("004Done010abc"), &error), QStringList {"Done"});
    EXPECT_FALSE(error.isEmpty());
}

TEST(SectionList, RoundTripsInTabOrder)
{
    const QList<SectionEntry> sections = {{"LFW12AB", "Work"}, {"LFW9F00", "Home \u00e9"}};
    const auto text = encodeSectionList(sections);
    ASSERT_TRUE(text);
    // Each section is a two-digit count and key, then a two-digit count and title, as in
    // "07LFW12AB04Work".
    EXPECT_EQ(*text, QStringLiteral("07LFW12AB04Work07LFW9F0006Home \u00e9"));
    const SectionListResult back = decodeSectionList(*text);
    EXPECT_EQ(back.sections, sections);
    EXPECT_TRUE(back.error.isEmpty());
    EXPECT_FALSE(encodeSectionList({{"k", QString(100, 't')}}).has_value());
    // Dropping two characters damages the second entry, leaving one section.
    EXPECT_EQ(decodeSectionList(text->left(text->size() - 2)).sections.size(), 1);
}

TEST(WhichSection, TwoDigitsOneBased)
{
    EXPECT_EQ(encodeWhichSection(3), "03");
    EXPECT_EQ(encodeWhichSection(12), "12");
    EXPECT_EQ(decodeWhichSection(u"03"), 3);
    // Empty, non-numeric and "00" input all decode to 0.
    EXPECT_EQ(decodeWhichSection(u""), 0);
    EXPECT_EQ(decodeWhichSection(u"x1"), 0);
    EXPECT_EQ(decodeWhichSection(u"00"), 0);
}

TEST(LegacyLayout, CategoryListAndKeys)
{
    QString text;
    // Nine category names, each written as "05" followed by its five characters.
    for (int i = 1; i <= 9; ++i)
        text += QStringLiteral("05Cat-%1").arg(i);
    const QStringList names = decodeCategoryList(text);
    ASSERT_EQ(names.size(), 9);
    EXPECT_EQ(names.first(), "Cat-1");
    EXPECT_EQ(names.last(), "Cat-9");
    EXPECT_EQ(RecordKeys::legacyCategoriesKey("LFWA"), "LFWACategories");
    EXPECT_EQ(RecordKeys::legacyCategoryKey("LFWA", 3), "LFWA03");
    EXPECT_EQ(RecordKeys::legacyCategoryNoteTag("LFWA", 3), "LFWA3");
    EXPECT_EQ(RecordKeys::treeKey("LFWA"), "LFWATree");
    EXPECT_EQ(RecordKeys::recordKeyOfNode("K36892.5"), "36892.5");
}

} // namespace
