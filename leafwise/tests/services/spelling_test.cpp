/*
 * Tests the spell checker and the interactive spelling session against a small xx_XX dictionary
 * that TestDictionary installs for each test. TestDictionary must be constructed before
 * openSystemSpellChecker is called, so the library sees its folder. The checker tests cover check,
 * suggest and addToDictionary, including a learned word being known to a checker opened later. The
 * session tests call next() for each misspelling in turn, answer it with change, changeAll,
 * ignore, ignoreAll or addToDictionary, and then compare the resulting document.
 */
#include "leafwise/services/spell_checker.h"
#include "leafwise/services/spelling_session.h"
#include "test_dictionary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace leafwise;
using leafwise::testing::TestDictionary;

namespace {

// The document as "word[b]" pieces: the bold ones marked, to see formatting.
QString marked(const QTextDocument &doc)
{
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Walks each block's fragments and brackets any fragment whose weight is at least
            // bold, so a lost format shows up in the text. After the session test the first
            // paragraph reads "the [cat] sat on the mat".
            out += f.charFormat().fontWeight() >= QFont::Bold ? QStringLiteral("[%1]").arg(f.text()) : f.text();
        }
        // The separator goes only between blocks, so two paragraphs give exactly one '|'.
        if (b.next().isValid())
            out += QLatin1Char('|');
    }
    return out;
}

} // namespace

TEST(Spelling, TestDictionaryChecksSuggestsAndLearns)
{
    TestDictionary dict;
    auto checker = openSystemSpellChecker(QStringLiteral("xx_XX"));
    ASSERT_TRUE(checker);
    EXPECT_TRUE(checker->check(QStringLiteral("cat")));
    EXPECT_FALSE(checker->check(QStringLiteral("catt")));
    EXPECT_TRUE(checker->suggest(QStringLiteral("catt")).contains(QStringLiteral("cat")));
    checker->addToDictionary(QStringLiteral("zorp"));
    EXPECT_TRUE(checker->check(QStringLiteral("zorp")));
    // The word is kept in the user's own list and known to a new checker too.
    auto again = openSystemSpellChecker(QStringLiteral("xx_XX"));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->check(QStringLiteral("zorp")));
}

TEST(Spelling, NoDictionaryMeansNoChecker)
{
    TestDictionary dict;
    // There is no zz_ZZ dictionary in the test folder, so the opener returns a value that tests
    // false.
    EXPECT_FALSE(openSystemSpellChecker(QStringLiteral("zz_ZZ")));
}

TEST(Spelling, SessionChangesIgnoresAndKeepsFormatting)
{
    TestDictionary dict;
    auto checker = openSystemSpellChecker(QStringLiteral("xx_XX"));
    ASSERT_TRUE(checker);
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<p>the <b>catt</b> sat on the matt</p><p>zorq and catt, blah 42 blah catt</p>"));
    SpellingSession s(doc, *checker);

    auto m = s.next();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->word, QStringLiteral("catt"));
    EXPECT_EQ(m->context, QStringLiteral("the catt sat on the matt"));
    // "the " has four characters, so "catt" starts at offset 4 of the context.
    EXPECT_EQ(m->contextOffset, 4);
    EXPECT_TRUE(s.suggestions().contains(QStringLiteral("cat")));
    // This also replaces both "catt" in the second paragraph, which is why next() never stops on
    // them.
    s.changeAll(QStringLiteral("cat")); // the bold word stays bold

    m = s.next();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->word, QStringLiteral("matt"));
    s.change(QStringLiteral("mat"));

    m = s.next();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->word, QStringLiteral("zorq"));
    s.ignore();

    m = s.next(); // "catt" of the second paragraph was changed on the way
    ASSERT_TRUE(m);
    EXPECT_EQ(m->word, QStringLiteral("blah"));
    s.ignoreAll();

    EXPECT_FALSE(s.next()); // the second "blah" is ignored, numbers are skipped, "catt" changed
    // The four changes are three from changeAll and one from change.
    EXPECT_EQ(s.changes(), 4);
    EXPECT_EQ(marked(doc), QStringLiteral("the [cat] sat on the mat|zorq and cat, blah 42 blah cat"));
}

TEST(Spelling, AddedWordIsNotAskedAgain)
{
    TestDictionary dict;
    auto checker = openSystemSpellChecker(QStringLiteral("xx_XX"));
    ASSERT_TRUE(checker);
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("florb the florb"));
    SpellingSession s(doc, *checker);
    ASSERT_TRUE(s.next());
    // The checker learns "florb", so the second occurrence is not reported, and the document text
    // stays as it was.
    s.addToDictionary();
    EXPECT_FALSE(s.next());
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("florb the florb"));
}
