/*
 * Checks how item numbers are rendered. A position becomes digits or bijective base-26 letters,
 * depending on the number style set for its level in the outline's TreeSettings. The simple form
 * gives the item's own label; the full form joins every ancestor's label with dots.
 */
#include "quillmere/model/numbering.h"
#include "quillmere/model/outline.h"

#include <gtest/gtest.h>

using namespace quillmere;

TEST(Numbering, LabelsPerStyle)
{
    struct Case {
        int position;
        int style;
        const char *label;
    };
    // Letters count with no zero: 26 is z, 27 carries to aa, 53 is ba, and 702 = 26 * 26 + 26 is
    // zz before 703 becomes aaa; the unknown style 9 falls back to digits.
    const Case cases[] = {
        {1, 0, "1"},   {12, 0, "12"}, {1, 1, "a"},    {26, 1, "z"},    {27, 1, "aa"}, {28, 1, "ab"},
        {52, 1, "az"}, {53, 1, "ba"}, {702, 1, "zz"}, {703, 1, "aaa"}, {27, 2, "AA"}, {3, 9, "3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Numbering::label(c.position, c.style), QString::fromLatin1(c.label)) << c.position << "/" << c.style;
}

TEST(Numbering, SimpleAndFullForms)
{
    Outline outline;
    TreeSettings &s = outline.settings();
    s.setNumberStyle(1, TreeSettings::LowerLetters);
    CQMTreeItem *first = outline.root()->appendChild(std::make_unique<CQMTreeItem>());
    first->appendChild(std::make_unique<CQMTreeItem>());
    CQMTreeItem *second = first->appendChild(std::make_unique<CQMTreeItem>());
    for (int i = 0; i < 3; ++i)
        second->appendChild(std::make_unique<CQMTreeItem>());
    // third is the third child at level 2, which keeps the default digit style, while its parent
    // second sits at level 1, which is set to lower-case letters and so shows b.
    CQMTreeItem *third = second->child(2);
    EXPECT_EQ(Numbering::full(*third, s), QStringLiteral("1.b.3."));
    EXPECT_EQ(Numbering::simple(*second, s), QStringLiteral("b."));
    EXPECT_EQ(Numbering::simple(*second, s, true), QStringLiteral("b.  "));
}

TEST(Numbering, LevelsBelowSevenUseDigits)
{
    Outline outline;
    TreeSettings &s = outline.settings();
    for (int level = 0; level < 8; ++level)
        s.setNumberStyle(level, TreeSettings::UpperLetters);
    // Styles can be set for levels 0 to 7 only; level 8 stays on digits, so the ninth item in the
    // chain is numbered 1 while every ancestor shows A.
    EXPECT_FALSE(s.setNumberStyle(8, TreeSettings::UpperLetters));
    EXPECT_EQ(s.numberStyle(8), TreeSettings::Digits);
    CQMTreeItem *p = outline.root();
    for (int depth = 0; depth < 9; ++depth)
        p = p->appendChild(std::make_unique<CQMTreeItem>());
    EXPECT_EQ(p->level(), 8);
    EXPECT_EQ(Numbering::simple(*p, s), QStringLiteral("1."));
    EXPECT_EQ(Numbering::simple(*p->parent(), s), QStringLiteral("A."));
    EXPECT_EQ(Numbering::full(*p, s), QStringLiteral("A.A.A.A.A.A.A.A.1."));
}
