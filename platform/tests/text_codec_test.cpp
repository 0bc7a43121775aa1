/*
 * Tests the Cp1252 codec both per character and in bulk. All 256 bytes must round-trip, and sample
 * bytes must map to known Unicode characters. Characters outside the code page must become '?' in
 * bulk and -1 per character. Bulk conversion must match the per-byte table whatever the alignment
 * of the non-ASCII data.
 */
#include "platform/core/text_codec.h"

#include <gtest/gtest.h>

namespace cp = platform::Cp1252;

TEST(Cp1252, EveryByteMapsToOneCharacterAndBack)
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = cp::toUnicode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp::fromUnicode(text), all);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(cp::charToByte(cp::byteToChar(uchar(i))), i) << i;
}

TEST(Cp1252, KnownCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    } cases[] = {{0x80, 0x20AC}, {0x85, 0x2026}, {0x93, 0x201C}, {0x9F, 0x0178},
                 {0x81, 0x0081}, {0xE9, 0x00E9}, {0x0D, 0x000D}, {0x00, 0x0000}};
    for (const auto &c : cases) {
        EXPECT_EQ(cp::byteToChar(c.byte).unicode(), c.unicode);
        EXPECT_EQ(cp::charToByte(QChar(c.unicode)), c.byte);
    }
}

TEST(Cp1252, UnmappableCharactersBecomeQuestionMarks)
{
    // The CJK character has no byte and becomes '?', while the euro sign maps to 0x80. The literal
    // is split after \x80 so "b" is not read as another hex digit.
    EXPECT_EQ(cp::fromUnicode(QString::fromUtf8("a\u4e2d\u20acb")),
              QByteArray("a?\x80"
                         "b"));
    EXPECT_EQ(cp::charToByte(QChar(0x4e2d)), -1);
}

// The bulk paths skip ASCII runs a word at a time; whatever the alignment of
// the first non-ASCII byte or character, they agree with the per-byte table.
TEST(Cp1252, BulkConversionAgreesWithTheTableAtEveryOffset)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Leads of 0 to 8 shift the first non-ASCII byte through nine different alignments.
    for (int lead = 0; lead < 9; ++lead) {
        const QByteArray sample = QByteArray(lead, 'a') + "plain ASCII run of more than eight " + all + "tail";
        const QString text = cp::toUnicode(sample);
        ASSERT_EQ(text.size(), sample.size());
        for (qsizetype i = 0; i < sample.size(); ++i)
            ASSERT_EQ(text[i], cp::byteToChar(uchar(sample[i]))) << "lead " << lead << " at " << i;
        EXPECT_EQ(cp::fromUnicode(text), sample) << "lead " << lead;
        EXPECT_TRUE(cp::fits(text));
    }
    QString wide;
    for (char16_t u :
         {u'a', u'\u0080', u'\u0081', u'\u009f', u'\u00a0', u'\u00ff', u'\u0100', u'\u20ac', u'\u2122', u'\u4e2d'})
        wide += QChar(u);
    for (int lead = 0; lead < 5; ++lead) {
        const QString text = QString(lead, 'a') + wide;
        QByteArray expected;
        for (const QChar c : text) {
            const int b = cp::charToByte(c);
            // The expected bytes follow the same rule as fromUnicode: charToByte's byte, or '?'
            // where it returns -1.
            expected.append(char(b < 0 ? '?' : b));
        }
        EXPECT_EQ(cp::fromUnicode(text), expected) << "lead " << lead;
        EXPECT_FALSE(cp::fits(text));
        // Characters that the code page can represent still fit, even when they are not ASCII.
        EXPECT_TRUE(cp::fits(QString(lead, 'a') + QChar(0x20AC) + QChar(0x00FF)));
    }
}
