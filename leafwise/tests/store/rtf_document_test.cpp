/*
 * Tests writeRtf and readRtf, which turn a QTextDocument into RTF text and back. lookOf reduces a
 * document to one CharLook per character and one string per block, so round trips are compared
 * character by character however the runs are split into fragments. The tests cover a note with
 * every editor property, RTF from other writers, formats set through raw properties, damaged and
 * non-RTF input, and load cost with many runs. When unrtf is installed they also check what an
 * outside reader makes of the output.
 */
#include "leafwise/store/rtf_document.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace leafwise;

namespace {

// Everything the editor can set on a character, as one comparable value.
struct CharLook {
    // Only the first font family is kept.
    QString family;
    double size;
    bool bold, italic, underline, strike;
    QString color; // empty for the automatic colour
    // Defaulted equality compares every field, so whole looks can be checked with EXPECT_EQ.
    bool operator==(const CharLook &) const = default;
};

// A weight of DemiBold or heavier counts as bold. The colour name is taken only when a foreground
// is set, so an unset colour and an explicit one compare different.
CharLook lookOf(const QTextCharFormat &f)
{
    const QStringList families = f.fontFamilies().toStringList();
    return {families.value(0),
            f.fontPointSize(),
            f.fontWeight() >= QFont::DemiBold,
            f.fontItalic(),
            f.fontUnderline(),
            f.fontStrikeOut(),
            f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QString()};
}

// Per character: its look; per block: alignment, indents and tab stops.
struct DocLook {
    QList<CharLook> chars;
    QStringList blocks;
    bool operator==(const DocLook &) const = default;
};

DocLook lookOf(const QTextDocument &doc)
{
    // Each block becomes "alignment|left margin|right margin|text indent|tab positions", with only
    // the horizontal alignment bits kept. Each character of each fragment adds its own entry.
    DocLook look;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        QString tabs;
        for (const auto &t : f.tabPositions())
            tabs += QString::number(t.position) + ' ';
        look.blocks << QStringLiteral("%1|%2|%3|%4|%5")
                           .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
                           .arg(f.leftMargin())
                           .arg(f.rightMargin())
                           .arg(f.textIndent())
                           .arg(tabs);
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (int i = 0; i < it.fragment().length(); ++i)
                look.chars << lookOf(it.fragment().charFormat());
    }
    return look;
}

QTextCharFormat fmt(const QString &family, double size, bool bold = false, bool italic = false, bool underline = false,
                    bool strike = false, QColor color = QColor())
{
    // Weight is always set, to Bold or Normal. A foreground is set only for a valid colour, and
    // the default QColor is invalid, which gives the automatic colour.
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(size);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    f.setFontStrikeOut(strike);
    if (color.isValid())
        f.setForeground(color);
    return f;
}

// A note using every property the editor offers.
void buildNote(QTextDocument &doc)
{
    // Covers four alignments, a tab and a U+2028 line separator inside a paragraph, and a hanging
    // indent (left margin 48, indent -24) with two tab stops. It adds the characters RTF must
    // escape (braces, backslash), accented and CJK text, a character outside the Basic
    // Multilingual Plane, a no-break space, and an empty paragraph before the last.
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    c.insertText("Heading", fmt("Arial", 16, true));
    QTextBlockFormat plain;
    plain.setAlignment(Qt::AlignLeft);
    c.insertBlock(plain);
    c.insertText("Plain ", fmt("Arial", 10));
    c.insertText("bold ", fmt("Arial", 10, true));
    c.insertText("italic ", fmt("Arial", 10, false, true));
    c.insertText("under ", fmt("Arial", 10, false, false, true));
    c.insertText("struck ", fmt("Arial", 10, false, false, false, true));
    c.insertText("red", fmt("Courier New", 12.5, true, true, true, true, QColor(255, 0, 0)));
    c.insertText(QStringLiteral("\tafter tab\u2028next line"),
                 fmt("Times New Roman", 9, false, false, false, false, QColor(0, 128, 0)));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setLeftMargin(48);
    right.setTextIndent(-24);
    right.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab), QTextOption::Tab(192, QTextOption::LeftTab)});
    c.insertBlock(right);
    c.insertText(QStringLiteral("Caf\u00e9 \u20ac \u4e2d\u6587 \U0001F600 {braces} back\\slash \u00a0nbsp"),
                 fmt("Arial", 10));
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    justified.setRightMargin(30);
    c.insertBlock(justified);
    c.insertBlock(plain); // an empty paragraph
    c.insertText("last", fmt("Arial", 10));
}

TEST(RtfDocument, TextAndEditorFormattingRoundTrip)
{
    QTextDocument doc;
    buildNote(doc);
    const QString rtf = writeRtf(doc);
    QTextDocument back;
    const RtfParseResult result = readRtf(rtf, back);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    // toRawText also compares the no-break space and the line separator, which toPlainText turns
    // into a space and a newline.
    EXPECT_EQ(back.toRawText(), doc.toRawText());
    EXPECT_EQ(back.blockCount(), doc.blockCount());
    const DocLook want = lookOf(doc);
    const DocLook got = lookOf(back);
    EXPECT_EQ(got.blocks, want.blocks);
    ASSERT_EQ(got.chars.size(), want.chars.size());
    // ASSERT stops at the first differing character and reports its index.
    for (qsizetype i = 0; i < want.chars.size(); ++i)
        ASSERT_EQ(got.chars[i], want.chars[i]) << "character " << i;
    // Writing what was read gives the same RTF again.
    EXPECT_EQ(writeRtf(back), rtf);
    // Plain 7-bit output.
    for (QChar ch : rtf)
        ASSERT_LT(ch.unicode(), 128);
}

TEST(RtfDocument, EmptyAndTrailingParagraphsKeepTheirCount)
{
    // Covers the empty document, a trailing newline, two newlines alone (three empty blocks) and a
    // blank line between text; each must keep its text and block count.
    for (const QString &text : {QString(), QStringLiteral("a\n"), QStringLiteral("\n\n"), QStringLiteral("x\n\ny")}) {
        QTextDocument doc;
        doc.setPlainText(text);
        QTextDocument back;
        readRtf(writeRtf(doc), back);
        EXPECT_EQ(back.toPlainText(), text) << text.toStdString();
        EXPECT_EQ(back.blockCount(), doc.blockCount()) << text.toStdString();
    }
}

TEST(RtfDocument, FormattingFromOtherWriters)
{
    // Sizes are in half points (\fs20 is 10 points, \fs32 is 16), colour table entry 0 is empty
    // for the automatic colour, and indents and tab stops are in twips.
    const QString rtf =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                       "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n{\\colortbl "
                       ";\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
                       "\\viewkind4\\uc1\\pard\\f0\\fs20 Hello \\cf1\\b world\\cf0\\b0\\par\r\n"
                       "\\pard\\qc\\f1\\fs32\\i centred {\\ul\\cf2 nested}\\i0  back\\par\r\n"
                       "\\pard\\li720\\ri360\\fi-360\\tx1440\\plain\\strike struck\\par\r\n}\r\n");
    QTextDocument doc;
    EXPECT_TRUE(readRtf(rtf, doc).complete);
    ASSERT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(doc.toPlainText(), "Hello world\ncentred nested back\nstruck");

    // Finds the fragment covering the offset within the block, or gives a default CharLook when
    // none does.
    auto lookAt = [&](int block, int offset) {
        const QTextBlock b = doc.findBlockByNumber(block);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (offset >= f.position() - b.position() && offset < f.position() - b.position() + f.length())
                return lookOf(f.charFormat());
        }
        return CharLook {};
    };
    EXPECT_EQ(lookAt(0, 0), (CharLook {"Arial", 10, false, false, false, false, ""}));
    // Offset 7 falls in "world", after \cf1 and \b turned on red and bold.
    EXPECT_EQ(lookAt(0, 7), (CharLook {"Arial", 10, true, false, false, false, "#ff0000"}));
    // Bold was ended by \b0 on the first line; this paragraph's \f1\fs32\i set Times New Roman, 16
    // points and italic.
    EXPECT_EQ(lookAt(1, 0), (CharLook {"Times New Roman", 16, false, true, false, false, ""}));
    // The group's underline and colour end with the group; italic goes on.
    EXPECT_EQ(lookAt(1, 9), (CharLook {"Times New Roman", 16, false, true, true, false, "#0000ff"}));
    // Offset 16 lies in "back", after \i0.
    EXPECT_EQ(lookAt(1, 16), (CharLook {"Times New Roman", 16, false, false, false, false, ""}));
    // \plain returns to the default font at 12 points.
    EXPECT_EQ(lookAt(2, 0), (CharLook {"Arial", 12, false, false, false, true, ""}));
    EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextBlockFormat third = doc.findBlockByNumber(2).blockFormat();
    // Twips are divided by 15: \li720 gives 48, \ri360 gives 24, \fi-360 gives -24 and \tx1440
    // gives a tab stop at 96.
    EXPECT_DOUBLE_EQ(third.leftMargin(), 48);
    EXPECT_DOUBLE_EQ(third.rightMargin(), 24);
    EXPECT_DOUBLE_EQ(third.textIndent(), -24);
    ASSERT_EQ(third.tabPositions().size(), 1);
    EXPECT_DOUBLE_EQ(third.tabPositions()[0].position, 96);
}

TEST(RtfDocument, FormatsSetOtherWaysAreWrittenToo)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat pixels;
    // Family and size are set as raw properties, with a pixel size and no point size.
    pixels.setProperty(QTextFormat::FontFamily, QStringLiteral("Courier New"));
    pixels.setProperty(QTextFormat::FontPixelSize, 16);
    c.insertText("sized in pixels", pixels);
    QTextDocument back;
    readRtf(writeRtf(doc), back);
    const QTextCharFormat f = back.begin().begin().fragment().charFormat();
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), "Courier New");
    // A 16-pixel size comes back as 12 points, since 16 × 72 / 96 = 12.
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 12);
}

// Each run inserted on its own re-lays out the whole paragraph, which made a
// paragraph of many formatting changes load in quadratic time: the document
// must announce the loaded text as one change.
TEST(RtfDocument, ManyFormattingChangesInOneParagraphAreOneChange)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ");
    QString expected;
    const int runs = 1000;
    for (int n = 0; n < runs; ++n) {
        // Each run is "\b b<n>\b0  p<n> ". The first space after \b0 ends the control word and the
        // second is text, so the expected text has one space there.
        rtf += QStringLiteral("\\b b%1\\b0  p%1 ").arg(n);
        expected += QStringLiteral("b%1 p%1 ").arg(n);
    }
    rtf += QStringLiteral("\\par }");
    QTextDocument doc;
    // The document already holds a note, so readRtf must replace it.
    doc.setPlainText("earlier note");
    doc.documentLayout(); // as in an editor, a layout follows every change
    int changes = 0;
    QObject::connect(&doc, &QTextDocument::contentsChange, [&](int, int, int) { ++changes; });
    EXPECT_TRUE(readRtf(rtf, doc).complete);
    EXPECT_LE(changes, 4); // a constant few (clearing, loading), never one per run
    EXPECT_EQ(doc.toPlainText(), expected);
    // Each bold run and each plain run is its own format range in the one block, 2000 in all.
    EXPECT_EQ(doc.begin().textFormats().size(), 2 * runs);
    const QTextBlock block = doc.begin();
    int bold = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        bold += it.fragment().charFormat().fontWeight() >= QFont::DemiBold ? 1 : 0;
    // Counting bold fragments checks that the alternating runs were not merged: there must be 1000
    // bold ones.
    EXPECT_EQ(bold, runs);
    // Loading a note is not a step the user can undo.
    EXPECT_FALSE(doc.isUndoAvailable());
}

TEST(RtfDocument, DamagedRtfLoadsWhatItCan)
{
    QTextDocument doc;
    // The input ends inside an open italic group with no closing braces. The text up to the end is
    // still loaded, and the missing end is reported through complete and problem.
    const RtfParseResult r = readRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b kept text\\par more {\\i open", doc);
    EXPECT_FALSE(r.complete);
    EXPECT_FALSE(r.problem.isEmpty());
    EXPECT_EQ(doc.toPlainText(), "kept text\nmore open");
}

TEST(RtfDocument, BodyThatIsNotRtfLoadsAsText)
{
    QTextDocument doc;
    // A body without RTF loads as plain text, with the CRLF break becoming a block break.
    EXPECT_TRUE(readRtf("line one\r\nline two", doc).complete);
    EXPECT_EQ(doc.toPlainText(), "line one\nline two");
}

// An outside reader must see the same text and formatting in what we write.
TEST(RtfDocument, OutsideReaderAgrees)
{
    // The test needs the unrtf program on the search path and is skipped without it.
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("Plain ", fmt("Arial", 10));
    c.insertText("BoldWord", fmt("Arial", 10, true));
    c.insertText(" ", fmt("Arial", 10));
    c.insertText("ItalicWord", fmt("Arial", 10, false, true));
    c.insertText(" ", fmt("Arial", 10));
    c.insertText("UnderWord", fmt("Arial", 10, false, false, true));
    c.insertText(" ", fmt("Arial", 10));
    c.insertText("StruckWord", fmt("Arial", 10, false, false, false, true));
    c.insertText(" ", fmt("Arial", 10));
    c.insertText("RedWord", fmt("Courier New", 10, false, false, false, false, QColor(255, 0, 0)));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred);
    c.insertText(QStringLiteral("Caf\u00e9 \u4e2d {x}"), fmt("Arial", 10));

    QTemporaryDir dir;
    const QString file = dir.filePath("note.rtf");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // writeRtf output is 7-bit, so encoding it as Latin-1 writes each character as one byte.
    out.write(writeRtf(doc).toLatin1());
    out.close();
    QProcess p;
    p.start(unrtf, {"--html", file});
    // Waits at most 20000 milliseconds for unrtf to finish.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(html.contains("<b>BoldWord</b>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<i>ItalicWord</i>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<u>UnderWord</u>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<s>StruckWord</s>")) << html.toStdString();
    EXPECT_TRUE(html.contains("face=\"Courier New\"")) << html.toStdString();
    // The pattern allows any non-letter markup between the colour attribute and the word.
    EXPECT_TRUE(html.contains(QRegularExpression("color=\"#ff0000\">[^A-Za-z]*RedWord"))) << html.toStdString();
    EXPECT_TRUE(html.contains("<center>")) << html.toStdString();
    // The accented and CJK characters must come out as HTML entities and the braces as plain text,
    // so the writer's escapes were read back as the original characters.
    EXPECT_TRUE(html.contains("Caf&eacute; &#20013; {x}")) << html.toStdString();
}

} // namespace
