// Note text written as RTF is read by a word processor, and what the word
// processor writes is read back with the same formatting.
#include "leafwise/store/rtf_document.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace leafwise;

namespace {

// Walks every block and every fragment (a run with one character format) and returns the format of
// the first fragment whose text contains the word. A word split across fragments is not found.
// With no match it returns an empty format, so the property checks fail instead of crashing.
QTextCharFormat formatOf(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
        }
    }
    return {};
}

QTextBlockFormat blockOf(const QTextDocument &doc, const QString &text)
{
    // Like formatOf but over whole blocks, returning the paragraph format, or an empty one when no
    // block contains the text.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(text))
            return block.blockFormat();
    }
    return {};
}

// Converts `source` into `format` in `outDir` with a profile of its own.
QString convert(const QString &office, const QString &profile, const QString &source, const QString &format,
                const QString &outDir)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and UserInstallation both point at the given directory, so the converter keeps its
    // profile under the temporary folder.
    env.insert(QStringLiteral("HOME"), profile);
    process.setProcessEnvironment(env);
    process.start(office,
                  {QStringLiteral("-env:UserInstallation=file://") + profile + QStringLiteral("/lo"),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                   outDir, source});
    // The wait is at most 600000 ms, which is ten minutes. A timeout or a nonzero exit gives an
    // empty string, which the callers assert against.
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return {};
    // The output name is the source's complete base name plus the part of the format before any
    // colon: note.rtf with "odt" gives outDir/note.odt.
    const QString out = outDir + QLatin1Char('/') + QFileInfo(source).completeBaseName() + QLatin1Char('.') +
        format.section(QLatin1Char(':'), 0, 0);
    // A clean exit with no output file still counts as failure.
    return QFile::exists(out) ? out : QString();
}

} // namespace

TEST(LibreOfficeRoundTrip, TextAndBasicFormattingSurvive)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "no word processor installed";
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("DejaVu Sans")});
    plain.setFontPointSize(10);
    cursor.insertText(QStringLiteral("Plain "), plain);
    // f is reset to plain before each run, so each word differs from Plain in one property, except
    // Red16, which changes both colour and size.
    QTextCharFormat f = plain;
    f.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Bold "), f);
    f = plain;
    f.setFontItalic(true);
    cursor.insertText(QStringLiteral("Italic "), f);
    f = plain;
    f.setFontUnderline(true);
    cursor.insertText(QStringLiteral("Under "), f);
    f = plain;
    f.setFontStrikeOut(true);
    cursor.insertText(QStringLiteral("Struck "), f);
    f = plain;
    f.setForeground(QColor(200, 0, 0));
    f.setFontPointSize(16);
    cursor.insertText(QStringLiteral("Red16 "), f);
    f = plain;
    f.setFontFamilies({QStringLiteral("DejaVu Serif")});
    // The file is written with toLatin1, and the euro sign is outside Latin-1, so the text check
    // at the end holds only if writeRtf's output already carries that sign as an escape.
    cursor.insertText(QStringLiteral("Serif\u00e9\u20ac"), f);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // insertBlock starts a second, centred paragraph, which blockOf checks at the end.
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral("Centred line"), plain);

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("note.rtf"));
    {
        // The inner scope closes the file, so it is complete on disk before the converter reads
        // it.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(writeRtf(doc).toLatin1());
    }
    // Ours into the word processor's own format, and back out as its RTF.
    const QString odt = convert(office, dir.filePath(QStringLiteral("home")), source, QStringLiteral("odt"),
                                dir.filePath(QStringLiteral("odt")));
    ASSERT_FALSE(odt.isEmpty());
    const QString rtf = convert(office, dir.filePath(QStringLiteral("home")), odt, QStringLiteral("rtf"),
                                dir.filePath(QStringLiteral("rtf")));
    ASSERT_FALSE(rtf.isEmpty());
    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument back;
    const RtfParseResult result = readRtf(QString::fromLatin1(file.readAll()), back);
    EXPECT_TRUE(result.complete) << result.problem.toStdString();

    // contains allows the converter to add text around the runs, but the runs must still come back
    // in order within one paragraph.
    EXPECT_TRUE(back.toPlainText().contains(QStringLiteral("Plain Bold Italic Under Struck Red16 Serif\u00e9\u20ac")))
        << back.toPlainText().toStdString();
    EXPECT_TRUE(back.toPlainText().contains(QStringLiteral("Centred line")));
    EXPECT_EQ(formatOf(back, QStringLiteral("Bold")).fontWeight(), QFont::Bold);
    // Plain must not be bold, and its size must stay 10, so neither bold nor 16 points has spread
    // to neighbouring runs.
    EXPECT_NE(formatOf(back, QStringLiteral("Plain")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(back, QStringLiteral("Italic")).fontItalic());
    EXPECT_TRUE(formatOf(back, QStringLiteral("Under")).fontUnderline());
    EXPECT_TRUE(formatOf(back, QStringLiteral("Struck")).fontStrikeOut());
    EXPECT_EQ(formatOf(back, QStringLiteral("Red16")).foreground().color(), QColor(200, 0, 0));
    EXPECT_EQ(formatOf(back, QStringLiteral("Red16")).fontPointSize(), 16);
    EXPECT_EQ(formatOf(back, QStringLiteral("Plain")).fontPointSize(), 10);
    // Only the first family in the list is compared.
    EXPECT_EQ(formatOf(back, QStringLiteral("Serif")).fontFamilies().toStringList().value(0),
              QStringLiteral("DejaVu Serif"));
    // The alignment is tested with & so that any extra alignment flags still pass.
    EXPECT_TRUE(blockOf(back, QStringLiteral("Centred")).alignment() & Qt::AlignHCenter);
}
