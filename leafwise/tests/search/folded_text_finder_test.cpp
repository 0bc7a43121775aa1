// The note search's case-blind finder must answer exactly as Qt's own
// case-insensitive search does, also for letters with more than two case
// forms and for characters outside the basic plane.
#include "leafwise/search/folded_text_finder.h"

#include <QString>
#include <gtest/gtest.h>

#include <random>

using leafwise::FoldedTextFinder;

namespace {

// The needle is searched in text from index from, and expected is the index Qt reports, or -1 when
// there is no match.
struct Case {
    const char *name;
    QString needle;
    QString text;
    qsizetype from;
    qsizetype expected;
};

class FoldedTextFinderCases : public ::testing::TestWithParam<Case> { };

TEST_P(FoldedTextFinderCases, FindsWhatQtsCaseInsensitiveSearchFinds)
{
    const Case &c = GetParam();
    // Each row is checked twice: the finder against expected, and Qt's own indexOf against the
    // same value, so a wrong row shows up in the second check instead of blaming the finder.
    EXPECT_EQ(FoldedTextFinder(c.needle).indexIn(c.text, c.from), c.expected);
    EXPECT_EQ(c.text.indexOf(c.needle, c.from, Qt::CaseInsensitive), c.expected) << "the expectation itself";
}

// An empty needle matches at from itself, and accented letters fold only to their own case forms,
// never to the plain letter. Indexes count UTF-16 units, so in the outside-the-basic-plane row the
// two-unit letter starts at 1.
const Case kCases[] = {
    {"plain_word_in_capitals", "crème", "Soup with CRÈME fraîche", 0, 10},
    {"accent_must_match", "creme", "Soup with CRÈME fraîche", 0, -1},
    {"needle_at_the_start", "Soup", "soup with leeks", 0, 0},
    {"needle_at_the_end", "LEEKS", "soup with leeks", 0, 10},
    {"needle_longer_than_text", "long needle", "short", 0, -1},
    {"search_from_after_the_first", "ab", "ab xx AB", 1, 6},
    {"from_past_the_end", "a", "abc", 5, -1},
    {"empty_needle_matches_where_asked", "", "abc", 2, 2},
    {"kelvin_sign_folds_to_k", "kilo", "x \u212AILO", 0, 2},
    {"kelvin_sign_in_the_needle", "\u212Aelvin", "KELVIN", 0, 0},
    {"long_s_folds_to_s", "sun", "\u017Fun", 0, 0},
    {"three_sigmas", "\u03C3\u03BF\u03C6", "\u03A3\u039F\u03A6 \u03C2\u03BF\u03C6", 0, 0},
    {"final_sigma_matches_sigma", "\u03C3\u03BF\u03C6", "x \u03C2\u03BF\u03C6", 0, 2},
    {"outside_the_basic_plane", QString::fromUtf8("\xF0\x90\x90\x80x"), QString::fromUtf8("a\xF0\x90\x90\xA8X"), 0, 1},
    {"anchor_candidate_too_close_to_the_end", "xyz", "zzzz", 0, -1},
    {"repeated_near_misses", "aab", "aaaaaaaaab", 0, 7},
};

// Each case is reported under its own name, so the names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, FoldedTextFinderCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &param) { return std::string(param.param.name); });

TEST(FoldedTextFinder, AgreesWithQtOnRandomTextsOfTrickyLetters)
{
    // A small alphabet full of case forms makes many near matches.
    const QString alphabet = QStringLiteral("aAbBsS\u017F\u00DF\u1E9EkK\u212A\u03C3\u03C2\u03A3\u00E9\u00C9 ");
    // The fixed seed makes the 20000 rounds the same on every run.
    std::mt19937 random(7);
    auto pick = [&](int length) {
        QString s;
        for (int i = 0; i < length; ++i)
            s += alphabet.at(int(random() % unsigned(alphabet.size())));
        return s;
    };
    // Needles are 1 to 3 letters and texts 0 to 23, with from between 0 and 3, so empty texts and
    // a from past the end both occur; ASSERT stops at the first disagreement and prints it.
    for (int round = 0; round < 20000; ++round) {
        const QString needle = pick(1 + int(random() % 3));
        const QString text = pick(int(random() % 24));
        const qsizetype from = qsizetype(random() % 4);
        ASSERT_EQ(FoldedTextFinder(needle).indexIn(text, from), text.indexOf(needle, from, Qt::CaseInsensitive))
            << "needle " << needle.toStdString() << " in " << text.toStdString() << " from " << from;
    }
}

} // namespace
