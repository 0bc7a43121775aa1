/*
 * Checks StoredText, which finds the first character of a text that the data file's single-byte
 * code page cannot hold. firstUnfit gives that character's UTF-16 index, or -1 when every
 * character fits, and fits and unfitMessage agree with it. For a surrogate pair the index is that
 * of its first unit, and the message names the whole character and its code point.
 */
#include "stockharbour/model/stored_text.h"

#include <gtest/gtest.h>

using namespace stockharbour;

TEST(StoredText, TellsWhetherATextFitsTheDataFile)
{
    const struct {
        QString text;
        qsizetype firstUnfit;
    } cases[] = {
        {QString(), -1},
        {QStringLiteral("Plain ASCII 123"), -1},
        {QStringLiteral("Café ½ ÿ"), -1},
        {QStringLiteral("€ “” – • ™ Ÿ"), -1}, // the code page's own 0x80..0x9F
        {QStringLiteral("ab\u0141c"), 2}, // Ł is not in the code page
        {QStringLiteral("Привет"), 0},
        {QStringLiteral("ok 😀"), 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(StoredText::firstUnfit(c.text), c.firstUnfit);
        EXPECT_EQ(StoredText::fits(c.text), c.firstUnfit < 0);
        EXPECT_EQ(StoredText::unfitMessage(c.text).isEmpty(), c.firstUnfit < 0);
    }
    EXPECT_EQ(StoredText::unfitMessage(QStringLiteral("ok 😀")),
              QStringLiteral("The character \"😀\" (U+1F600) cannot be stored in the data file. "
                             "Please use other characters."));
}
