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
    EXPECT_EQ(cp::fromUnicode(QString::fromUtf8("a\u4e2d\u20acb")), QByteArray("a?\x80" "b"));
    EXPECT_EQ(cp::charToByte(QChar(0x4e2d)), -1);
}
