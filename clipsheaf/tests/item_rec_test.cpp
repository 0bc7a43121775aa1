/*
 * Checks the rules for item records that need no window or file: how an alias is derived from text
 * or typed input, how captured text and images become items, what the editor save step changes,
 * which category names are refused, and how the code page conversion and the CR LF search treat
 * data-file bytes. Table-driven cases print their input when they fail.
 */
#include "clipsheaf/model/ansi_text.h"
#include "clipsheaf/model/category_name.h"
#include "clipsheaf/model/item_rec.h"
#include "clipsheaf/model/messages.h"
#include "platform/core/text_codec.h"

#include <gtest/gtest.h>

using namespace clipsheaf;

TEST(Alias, FollowsTheTextRules)
{
    struct Case {
        QString text, typed, alias;
    };
    const QString longLine = QString(150, QLatin1Char('x'));
    // Empty text is <blank> whatever was typed; whitespace alone gives <N spaces>, counting tabs,
    // CR and LF alike; otherwise the first non-blank line, trimmed, with ... when another line
    // follows. One trailing CR LF adds no line but two do: abc\r\n gives abc, abc\r\n\r\n gives
    // abc.... A typed alias is kept untrimmed unless blank, and either kind is cut to 100
    // characters.
    const Case cases[] = {
        {"", "", "<blank>"},
        {"", "typed", "<blank>"},
        {"   ", "", "<3 spaces>"},
        {"\t \r\n", "", "<4 spaces>"},
        {"hello", "", "hello"},
        {"  hello\r\nworld", "", "hello..."},
        {"\r\n   \r\n  third\r\n", "", "third"},
        {"abc\r\n", "", "abc"},
        {"abc\r\n\r\n", "", "abc..."},
        {"a\nb\rc", "", "a\nb\rc"}, // lone LF and CR do not break lines
        {"text", "  my alias ", "  my alias "},
        {"text", "   ", "text"},
        {longLine, "", QString(100, QLatin1Char('x'))},
        {"short\r\n" + longLine, "", "short..."},
        {"t", QString(120, QLatin1Char('a')), QString(100, QLatin1Char('a'))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textAlias(c.text, c.typed), c.alias) << c.text.toStdString();
}

TEST(Alias, ImagesAndCapturedItems)
{
    EXPECT_EQ(imageAlias(640, 480), QString("Image: 640 x 480"));
    // Captured text takes its first line plus ... because more lines follow, and keeps the
    // category name it was captured into.
    const TItemRec text = capturedTextItem("C:\\a.txt\r\nC:\\b.txt\r\nC:\\c.txt", "Work");
    EXPECT_EQ(text.Alias, QString("C:\\a.txt..."));
    EXPECT_EQ(text.Kind, KindText);
    EXPECT_EQ(text.RepeatCount, 0);
    EXPECT_EQ(text.CategoryName, QString("Work"));

    QImage picture(12, 7, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const TItemRec image = capturedImageItem(picture, "Pics");
    EXPECT_EQ(image.Kind, KindImage);
    // An image item's Text is a single space, not empty.
    EXPECT_EQ(image.Text, QString(" "));
    EXPECT_EQ(image.Alias, QString("Image: 12 x 7"));
}

TEST(Alias, EditorSaveDropsExtraTextActionWithoutText)
{
    TItemRec item;
    item.Text = "body";
    item.Action = ItemAction::ExtraText;
    // With no extra text, ExtraText falls back to no action, and an empty typed alias gives way to
    // the text.
    applyEditorSaveRules(item, "");
    EXPECT_EQ(item.Action, ItemAction::None);
    EXPECT_EQ(item.Alias, QString("body"));

    item.Action = ItemAction::ExtraText;
    item.ExtraText = "more";
    applyEditorSaveRules(item, "name");
    EXPECT_EQ(item.Action, ItemAction::ExtraText);
    EXPECT_EQ(item.Alias, QString("name"));
}

TEST(CategoryName, RulesAndMessages)
{
    const QString invalid = QString::fromLatin1(msg::kInvalidCategoryName);
    const QString duplicate = QString::fromLatin1(msg::kDuplicateCategoryName);
    const QStringList others = {"Work", "Home"};
    struct Case {
        QString name;
        std::optional<QString> problem;
    };
    // Blank names and whole integers, with sign or surrounding spaces, are refused; duplicates
    // match after trimming but by case, so work passes. The eleven-digit number is accepted, so
    // the integer rule does not refuse every run of digits.
    const Case cases[] = {
        {"", invalid},
        {"   ", invalid},
        {"12", invalid},
        {" -5 ", invalid},
        {"+7", invalid},
        {"12a", std::nullopt},
        {"Work", duplicate},
        {" Work ", duplicate},
        {"work", std::nullopt},
        {"New", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(categoryNameProblem(c.name, others), c.problem) << c.name.toStdString();
}

// The bulk code-page conversion itself is tested with platform::Cp1252.
TEST(AnsiText, DataFileBytesRoundTripAndCrLfSearchSkipsLoneBreaks)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Every byte value, placed between plain ASCII and a CR LF, must convert to Unicode and back
    // unchanged.
    const QByteArray sample = "plain ASCII run of more than eight bytes " + all + "tail\r\n" + all;
    EXPECT_EQ(platform::Cp1252::fromUnicode(platform::Cp1252::toUnicode(sample)), sample);

    // CR LF sits at 1, a lone LF at 4, a lone CR at 6, and CR LF at 8 and 10: the count is 3, a
    // search from 2 skips the lone breaks to 8, and from 11 only the last LF remains, giving -1.
    const QString text = "a\r\nb\nc\rd\r\n\r\n";
    EXPECT_EQ(countCrLf(text), 3);
    EXPECT_EQ(nextCrLf(text, 0), 1);
    EXPECT_EQ(nextCrLf(text, 2), 8);
    EXPECT_EQ(nextCrLf(text, 11), -1);
}
