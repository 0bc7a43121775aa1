/*
 * Checks the RTF reader's plain-text conversion and its low-level parser. Two tests feed
 * rtfToPlainText fixed inputs and compare the text it returns: one uses documents in the shapes
 * other writers produce, the other uses hostile input that must finish quickly. A third test
 * drives parseRtf through a sink that ignores everything, and checks only the parser's
 * completeness flag and looksLikeRtf.
 */
#include "leafwise/store/rtf_parser.h"
#include "leafwise/store/rtf_plain_text.h"

#include <gtest/gtest.h>

using namespace leafwise;

namespace {

// What other writers produce, and the text a reader must show for it.
TEST(RtfPlainText, InputsFromOtherWriters)
{
    // Each case pairs a name, which is printed when the case fails, with RTF input and the text
    // that rtfToPlainText must return for it.
    const struct {
        const char *name;
        const char *rtf;
        // The expected text is written as UTF-8 bytes because it holds characters outside Latin-1,
        // while the RTF input stays pure Latin-1 with escapes.
        const char *text; // UTF-8
    } cases[] = {
        {"rich text box",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
         "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
         "\\viewkind4\\uc1\\pard\\f0\\fs20 Hello \\cf1\\b world\\cf0\\b0\\par\r\nSecond line\\par\r\n}\r\n",
         "Hello world\nSecond line"},
        {"word pad code page escapes",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}"
         "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 "
         "Caf\\'e9 \\'80 5\\par\r\n}",
         "Caf\xc3\xa9 \xe2\x82\xac 5"},
        {"cyrillic code page",
         "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\\f0 "
         "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par}",
         "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
        {"double-byte font charset beside a western font",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fnil\\fcharset128 MS Gothic;}}"
         "\\f0 caf\\'e9 {\\f1 \\'93\\'fa\\'96\\'7b}\\par}",
         "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac"},
        {"unicode with fallback", "{\\rtf1\\ansi\\uc1 \\u20013?\\u25991? and \\uc2\\u8364\\'80\\'80 x\\par}",
         "\xe4\xb8\xad\xe6\x96\x87 and \xe2\x82\xac x"},
        {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", "\xf0\x9f\x98\x80"},
        {"unknown and star destinations",
         "{\\rtf1{\\*\\unknowndest secret}{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}"
         "Visible{\\*\\bkmkstart b}\\par}",
         "Visible"},
        {"escapes and special characters", "{\\rtf1 a\\\\b\\{c\\}\\tab d\\line e\\~f\\emdash\\lquote q\\rquote\\par}",
         "a\\b{c}\td\ne f\xe2\x80\x94\xe2\x80\x98q\xe2\x80\x99"},
        {"picture data", "{\\rtf1 before{\\pict\\wmetafile8 0102ff}after\\par}", "beforeafter"},
        {"binary data", "{\\rtf1 x{\\pict\\bin3 }{}z}y\\par}", "xy"},
        {"field result", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link text}} end\\par}",
         "link text end"},
        {"bullet text", "{\\rtf1{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}item\\par}",
         "\xc2\xb7\titem"},
        {"font table without inner groups", "{\\rtf1{\\fonttbl\\f0\\froman Times;\\f1\\fswiss Arial;}\\f1 Hi\\par}",
         "Hi"},
        {"empty paragraphs", "{\\rtf1 a\\par\\par b\\par\\par}", "a\n\nb\n"},
        {"no final paragraph mark", "{\\rtf1 one\\par two}", "one\ntwo"},
        {"unclosed groups", "{\\rtf1 unclosed {\\b bold", "unclosed bold"},
        {"text after the document", "{\\rtf1 a}}} b", "a"},
        {"control word delimiters", "{\\rtf1\\b1 bold\\b0  space\\i-1x\\par}", "bold spacex"},
        {"escaped line end is a paragraph", "{\\rtf1 a\\\nb}", "a\nb"},
        {"not rtf", "plain\r\nbody", "plain\r\nbody"},
        {"empty", "", ""},
    };
    // The input goes through fromLatin1, so each byte becomes one character. Two traces from the
    // table: in "binary data", \bin3 takes the three characters "}{}" after its delimiter space as
    // data, so "z" still falls inside the picture group and only "x" and "y" remain. In "empty
    // paragraphs", the four \par marks close the paragraphs "a", "", "b" and "", and joining them
    // with newlines gives "a\n\nb\n".
    for (const auto &c : cases)
        EXPECT_EQ(rtfToPlainText(QString::fromLatin1(c.rtf)), QString::fromUtf8(c.text)) << c.name;
}

// These inputs test how the parser ends on bad input, not the text it shows. Each one must return
// a short result without a crash or a long run.
TEST(RtfPlainText, HostileInputEndsQuickly)
{
    // Deep nesting, huge numbers and a \bin past the end must neither
    // crash nor hang.
    QString deep = "{\\rtf1 ";
    // This opens 200000 groups and never closes them, so nesting depth cannot be held on an
    // unbounded call stack. The one letter inside must still come out.
    deep += QString(200000, '{');
    deep += "x";
    EXPECT_EQ(rtfToPlainText(deep), "x");
    // An out-of-range \\u shows nothing and still skips its fallback "b".
    EXPECT_EQ(rtfToPlainText("{\\rtf1 \\fs99999999999999999 a\\u99999999999 b\\bin99999999999 c}"), "a");
    // A malformed escape is dropped; what follows it is text.
    EXPECT_EQ(rtfToPlainText("{\\rtf1 \\'zz\\'4"), "zz4");
}

// parseRtf reports through its result whether every group it opened was closed before the input
// ran out.
TEST(RtfParser, ReportsIncompleteInput)
{
    // The sink drops all text and paragraph events, because only the result of parseRtf is checked
    // here.
    struct Sink : RtfSink {
        void text(const QString &, const RtfCharState &, const RtfTables &) override { }
        void paragraphEnd(const RtfParaState &, const RtfCharState &, const RtfTables &) override { }
    } sink;
    EXPECT_TRUE(parseRtf(u"{\\rtf1 ok}", sink).complete);
    EXPECT_FALSE(parseRtf(u"{\\rtf1 {cut", sink).complete);
    // Leading whitespace is accepted before the opening brace, but "{rtf" without the backslash is
    // not RTF.
    EXPECT_TRUE(looksLikeRtf(u"  {\\rtf1}"));
    EXPECT_FALSE(looksLikeRtf(u"{rtf"));
}

} // namespace
