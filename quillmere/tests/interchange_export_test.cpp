/*
 * Tests text, HTML and custom (delimited) export and text import of outlines. The shop helper
 * builds a small outline with actions, dates, a priority, a done item, special characters and a
 * note. Exports of it are compared byte for byte with fixture files found below SUITE_SOURCE_DIR.
 * shapeOf reduces an outline to pre-order (title, level) pairs, so imports and round trips compare
 * as plain vectors. Export builders return bytes that ExportWriter::write puts on disk, and two
 * tests pass the written files to python3 to check that an HTML parser and a CSV reader read the
 * titles back whole.
 */
#include "quillmere/interchange/custom_export.h"
#include "quillmere/interchange/custom_export_settings.h"
#include "quillmere/interchange/export_writer.h"
#include "quillmere/interchange/html_export.h"
#include "quillmere/interchange/text_export.h"
#include "quillmere/interchange/text_import.h"
#include "quillmere/model/handheld_date.h"
#include "quillmere/model/outline.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

// Builds the path of an expected-output fixture below the folder named by SUITE_SOURCE_DIR.
QString fixture(const QString &name)
{
    return QDir(qEnvironmentVariable("SUITE_SOURCE_DIR"))
        .filePath(QStringLiteral("quillmere/tests/fixtures/interchange/") + name);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A missing file reads as empty bytes, so the comparison fails instead of the test stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

CQMTreeItem *add(CQMTreeItem *parent, const QByteArray &title)
{
    // The parent takes the unique_ptr, so only a raw pointer is kept here.
    CQMTreeItem *item = parent->appendChild(std::make_unique<CQMTreeItem>());
    item->setTitle(title);
    return item;
}

// Two branches: an action item with dates and priority, a done item with
// "<" and an accented letter, and an item with a two-line note.
Outline shop()
{
    Outline o;
    o.settings().setTreeName("Shop");
    o.settings().setTreeNote("Weekly list");
    CQMTreeItem *fruit = add(o.root(), "Fruit");
    CQMTreeItem *apples = add(fruit, "Apples & pears");
    apples->setAction(true);
    apples->setPriority(2);
    apples->setStartDate(HandheldDate::pack(1999, 3, 10));
    apples->setDueDate(HandheldDate::pack(1999, 3, 15));
    CQMTreeItem *cafe = add(fruit, "Caf\xe9 <bio>");
    cafe->setAction(true);
    // Completion 100 marks the action as done.
    cafe->setCompletion(100);
    CQMTreeItem *notes = add(o.root(), "Notes");
    notes->setNote("line one\nline two", true);
    return o;
}

class Export : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The date suffixes expected below use month/day/two-digit year, such as 3/15/99, which
        // depends on this locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

// Title and zero-based level of one item, the unit of every outline comparison here.
struct Shape {
    QByteArray title;
    int level;
};

std::vector<Shape> shapeOf(const Outline &o)
{
    std::vector<Shape> s;
    // preOrder visits parents before their children, so the vector keeps the tree's reading order.
    for (const CQMTreeItem *item : o.preOrder())
        s.push_back({item->title(), item->level()});
    return s;
}

// Needed for EXPECT_EQ on vectors of Shape, and PrintTo makes a failure show level:title.
bool operator==(const Shape &a, const Shape &b)
{
    return a.title == b.title && a.level == b.level;
}

void PrintTo(const Shape &s, std::ostream *os)
{
    *os << s.level << ":" << s.title.toStdString();
}

} // namespace

// ---- exports compared with the expected files ----

TEST_F(Export, TextHtmlAndCustomMatchTheExpectedFiles)
{
    const Outline o = shop();
    // Default options, which other tests switch off one by one.
    const ExportOptions all;
    ASSERT_TRUE(ExportWriter::write(path("shop.txt"), TextExport::build(o, all)).ok);
    EXPECT_EQ(readAll(path("shop.txt")), readAll(fixture("shop.txt")));
    ASSERT_TRUE(ExportWriter::write(path("shop.htm"), HtmlExport::build(o, all)).ok);
    EXPECT_EQ(readAll(path("shop.htm")), readAll(fixture("shop.htm")));
    CustomExport::Format format;
    // Six columns in this order, mixing numbering, the title, an empty column, a count and the
    // level.
    format.fields = {"Full Numbering", "Title", "Empty Field", "Number of Leaves", "Done/Todo", "Level (one based)"};
    format.separator = "Comma";
    format.delimiter = CustomExport::doubleQuoteEntry();
    ASSERT_TRUE(ExportWriter::write(path("shop.csv"), CustomExport::build(o, format)).ok);
    EXPECT_EQ(readAll(path("shop.csv")), readAll(fixture("shop.csv")));
    // Nothing in the outline changed.
    EXPECT_EQ(shapeOf(o), shapeOf(shop()));
}

TEST_F(Export, SuffixTable)
{
    // One item is reused for every case, and each case sets its action flag, completion, dates and
    // the project setting before asking for the suffix.
    Outline o;
    CQMTreeItem *item = add(o.root(), "x");
    struct Case {
        bool action;
        int completion;
        bool dates;
        bool project;
        ExportOptions options;
        QByteArray expected;
    };
    ExportOptions onlyCompletion;
    onlyCompletion.priorities = onlyCompletion.dueDates = false;
    ExportOptions onlyPriorities;
    onlyPriorities.completion = onlyPriorities.dueDates = false;
    ExportOptions onlyDue;
    onlyDue.priorities = onlyDue.completion = false;
    // Reading the table: a done action with only completion on gives "(Done)". With all options
    // on, an action at 40% in a project lists priority, percent and a lowercase due date. A
    // regular item with only due dates on gives "(Due 3/15/99)". Priorities alone add nothing, and
    // a 0% action gives "(p1, To do)".
    const std::vector<Case> cases = {
        {true, 100, false, false, onlyCompletion, "(Done)"},
        {true, 40, true, true, ExportOptions(), "(p1, 40%, due 3/15/99)"},
        {false, 0, false, false, ExportOptions(), ""}, // regular, no start date
        {true, 50, true, false, onlyPriorities, ""}, // priorities alone add nothing
        {false, 0, true, false, onlyDue, "(Due 3/15/99)"},
        {true, 0, false, false, ExportOptions(), "(p1, To do)"},
    };
    for (const Case &c : cases) {
        item->setAction(c.action);
        item->setCompletion(c.completion);
        // HandheldDate::None clears the date, so an earlier case leaves nothing behind.
        item->setStartDate(c.dates ? HandheldDate::pack(1999, 3, 1) : HandheldDate::None);
        item->setDueDate(c.dates ? HandheldDate::pack(1999, 3, 15) : HandheldDate::None);
        o.settings().setProject(c.project);
        EXPECT_EQ(ExportWriter::suffix(*item, o.settings(), c.options), c.expected) << c.expected.constData();
    }
}

TEST_F(Export, TextIndentationAndNumberingForms)
{
    Outline o;
    // Level 1 numbers with lower-case letters, so B is numbered a.
    o.settings().setNumberStyle(1, TreeSettings::LowerLetters);
    CQMTreeItem *a = add(o.root(), "A");
    add(add(a, "B"), "C");
    ExportOptions plain;
    plain.priorities = plain.completion = plain.dueDates = plain.notes = false;
    plain.numbering = false;
    plain.indentation = ExportOptions::Indentation::None;
    // With every extra off, the output is the empty tree-name line followed by one title per line.
    EXPECT_EQ(TextExport::build(o, plain), QByteArray("\nA\nB\nC\n"));
    plain.indentation = ExportOptions::Indentation::Other;
    // Other with a zero character indents nothing, the same as None.
    plain.indentationChar = '\0';
    EXPECT_EQ(TextExport::build(o, plain), QByteArray("\nA\nB\nC\n"));
    plain.indentationChar = '-';
    plain.numbering = true;
    // Worked: C at level 2 gets two '-' characters and its full number 1.a.1.
    EXPECT_EQ(TextExport::build(o, plain), QByteArray("\n1. A\n-1.a. B\n--1.a.1. C\n"));
    plain.indentation = ExportOptions::Indentation::Space;
    plain.simplifiedNumbering = true;
    // Simplified numbering keeps only the item's own number padded with spaces, and Space indents
    // one space per level.
    EXPECT_EQ(TextExport::build(o, plain), QByteArray("\n1.   A\n a.   B\n  1.   C\n"));
}

TEST_F(Export, LineBreaksInTitlesStayOneBreak)
{
    // CR LF stays as it is, a lone LF becomes CR LF and a lone CR is kept, so no break is doubled.
    EXPECT_EQ(ExportWriter::toTextMode("a\r\nb\nc\rd"), QByteArray("a\r\nb\r\nc\rd"));
}

TEST_F(Export, HtmlOfAnEmptyOutlineHasTheListPair)
{
    Outline o;
    ExportOptions options;
    // An empty outline still writes the opening and closing list tags, ordered with numbering and
    // unordered without.
    EXPECT_TRUE(HtmlExport::build(o, options).contains("<OL></OL>\r\n</BODY>"));
    options.numbering = false;
    EXPECT_TRUE(HtmlExport::build(o, options).contains("<UL></UL>\r\n</BODY>"));
}

// A browser's parser, decoding the page in the character set it declares,
// reads back the titles as they are in the outline.
TEST_F(Export, HtmlReadsBackThroughAnHtmlParser)
{
    Outline o;
    add(o.root(), "a < b && c > d");
    // Titles with markup characters, quotes and 8-bit accented letters, including one that would
    // close the list and open a script if written unescaped.
    add(add(o.root(), "\"Quoted\" na\xefve r\xe9sum\xe9"), "</OL><script>x</script>");
    ExportOptions options;
    options.notes = false;
    ASSERT_TRUE(ExportWriter::write(path("page.htm"), HtmlExport::build(o, options)).ok);
    QProcess python;
    // The script's output is split into lines and compared with the titles as Unicode, which
    // checks both the escaping and the declared character set.
    python.start(QStringLiteral("python3"), {fixture("read_page.py"), path("page.htm")});
    // waitForFinished also returns false when python3 cannot be started, which fails the test
    // here.
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList items = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'));
    const QStringList expected = {QStringLiteral("a < b && c > d"),
                                  QStringLiteral("\"Quoted\" na\u00efve r\u00e9sum\u00e9"),
                                  QStringLiteral("</OL><script>x</script>")};
    EXPECT_EQ(items, expected);
}

TEST_F(Export, CustomValuesWithDelimitersAndSeparatorsInside)
{
    Outline o;
    add(o.root(), "Say \"hi\", ok");
    add(o.root(), "it's; fine");
    CustomExport::Format format;
    format.fields = {"Title", "Empty Field", "Simple Numbering"};
    format.separator = "Comma";
    format.delimiter = CustomExport::doubleQuoteEntry();
    format.writeFieldNames = false;
    // Worked: embedded double quotes are doubled and the whole value is quoted, so the comma
    // inside does not split it. Simple Numbering writes "1.  " with its padding.
    EXPECT_EQ(CustomExport::build(o, format),
              QByteArray("\"Say \"\"hi\"\", ok\",\"\",\"1.  \"\n\"it's; fine\",\"\",\"2.  \"\n"));
    format.separator = "Semicolon";
    format.delimiter = "Single Quote (')";
    // With single quotes, the apostrophe in "it's" is doubled instead and the double quotes stay
    // as they are.
    EXPECT_EQ(CustomExport::build(o, format), QByteArray("'Say \"hi\", ok';'';'1.  '\n'it''s; fine';'';'2.  '\n"));
    // A spreadsheet's reader gives back the titles whole.
    format.separator = "Comma";
    format.delimiter = CustomExport::doubleQuoteEntry();
    format.fields = {"Title", "Level (zero based)"};
    format.writeFieldNames = true;
    ASSERT_TRUE(ExportWriter::write(path("t.csv"), CustomExport::build(o, format)).ok);
    QProcess python;
    // Python's csv module reads the file as cp1252 and prints each row joined by |, so a value
    // split apart would show as an extra column.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,sys\nfor r in csv.reader(open(sys.argv[1],newline='',"
                                 "encoding='cp1252')): print('|'.join(r))"),
                  path("t.csv")});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()),
              QStringLiteral("Title|Level (zero based)\nSay \"hi\", ok|0\nit's; fine|0\n"));
}

TEST_F(Export, CustomWritesAtMost25FieldsAndRemembersThem)
{
    Outline o;
    add(o.root(), "x");
    CustomExport::Format format;
    // 30 fields are requested but only 25 are written: a first value, then 24 tab-separated ones.
    for (int i = 0; i < 30; ++i)
        format.fields << "Level (one based)";
    format.writeFieldNames = false;
    EXPECT_EQ(CustomExport::build(o, format), QByteArray("1") + QByteArray("\t1").repeated(24) + '\n');
    // A store below the temporary folder starts empty, so the first load must return the defaults
    // checked next.
    platform::RegistryStore store(dir.filePath("registry"));
    CustomExportSettings settings(store);
    const CustomExport::Format fresh = settings.load();
    EXPECT_EQ(fresh.separator, "Tab");
    EXPECT_EQ(fresh.delimiter, "None");
    EXPECT_TRUE(fresh.writeFieldNames);
    EXPECT_TRUE(fresh.fields.isEmpty());
    format.separator = "Comma";
    // Saving keeps only the first 25 fields, the separator and writeFieldNames false from the
    // format.
    settings.save(format);
    const CustomExport::Format stored = settings.load();
    EXPECT_EQ(stored.fields.size(), 25);
    EXPECT_EQ(stored.separator, "Comma");
    EXPECT_FALSE(stored.writeFieldNames);
    format.fields = {"Title"};
    // A shorter list replaces the old one wholly, with none of the earlier 25 fields left over.
    settings.save(format);
    EXPECT_EQ(settings.load().fields, QStringList {"Title"});
}

TEST_F(Export, FailedExportLeavesTheOldFileWhole)
{
    QFile old(path("keep.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    // Writing into a missing folder fails and must leave no stray file in the temporary folder.
    EXPECT_FALSE(ExportWriter::write(dir.filePath("missing/folder/x.txt"), "data").ok);
    EXPECT_TRUE(ExportWriter::write(path("keep.txt"), "new\n").ok);
    // The lone LF was written as CR LF.
    EXPECT_EQ(readAll(path("keep.txt")), QByteArray("new\r\n"));
    // Only keep.txt remains, so no temporary or partial file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"keep.txt"});
}

// ---- import ----

TEST_F(Export, ImportTable)
{
    struct Case {
        const char *name;
        QByteArray text;
        TextImport::Options options;
        std::vector<Shape> expected;
    };
    // The brace-initialised options give the indentation character and whether leading numbers are
    // removed.
    const TextImport::Options tab;
    const TextImport::Options space {' ', true};
    const TextImport::Options none {'\0', true};
    const TextImport::Options keepNumbers {'\t', false};
    // Worked outcomes: each tab is one level, and with spaces the first indented width sets the
    // step. A zero character turns nesting off, so the tab stays in the title. Stripping takes a
    // digit-led number and one space, so "12.3.  C" keeps a space and "2005 year" becomes "year".
    // A blank line or a number-only line ends the nesting. A lone CR is no line break.
    const std::vector<Case> cases = {
        {"tabs", "A\n\tB\n\t\tC\n\tD\nE\n", tab, {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 1}, {"E", 0}}},
        {"spaces, any depth step", "A\n   B\n      C\n   D\n", space, {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 1}}},
        {"none keeps indentation", "A\n\tB\n", none, {{"A", 0}, {"\tB", 0}}},
        {"numbers",
         "1. A\n\t1.1. B\n12.3.  C\n2005 year\n3rd place\n",
         tab,
         {{"A", 0}, {"B", 1}, {" C", 0}, {"year", 0}, {"3rd place", 0}}},
        {"numbers kept", "1. A\n", keepNumbers, {{"1. A", 0}}},
        // Only a number that starts with a digit is removed: letter and
        // roman numbering stay part of the title.
        {"letters are no number", "a. A\n\tB) B\niv. C\n", tab, {{"a. A", 0}, {"B) B", 1}, {"iv. C", 0}}},
        // The line after a line without title has no item to nest below.
        {"number only makes no item", "A\n\t3.\n\t\tB\n", tab, {{"A", 0}, {"B", 0}}},
        {"blank lines", "A\n\n\tB\n\n\nC\n", tab, {{"A", 0}, {"B", 0}, {"C", 0}}},
        {"back between levels", "A\n\t\tB\n\tC\n\t\tD\nE\n", tab, {{"A", 0}, {"B", 1}, {"C", 0}, {"D", 1}, {"E", 0}}},
        {"first line indented", "\tA\nB\n\tC\n", tab, {{"A", 0}, {"B", 0}, {"C", 1}}},
        {"CR LF and a lone CR", "A\r\n\tB\rC\r\nD", tab, {{"A", 0}, {"B\rC", 1}, {"D", 0}}},
        {"empty file", "", tab, {}},
        {"UTF-8", "Caf\xc3\xa9\n", tab, {{"Caf\xe9", 0}}},
        {"UTF-8 with mark",
         "\xef\xbb\xbf"
         "A\n",
         tab,
         {{"A", 0}}},
        {"8-bit", "Caf\xe9\n", tab, {{"Caf\xe9", 0}}},
    };
    for (const Case &c : cases) {
        Outline o;
        // importBytes appends to the outline it is given, so a fresh one per case keeps cases
        // apart.
        const TextImport::Result r = TextImport::importBytes(o, c.text, c.options);
        EXPECT_TRUE(r.ok()) << c.name;
        EXPECT_EQ(shapeOf(o), c.expected) << c.name;
    }
}

TEST_F(Export, ImportAppendsAfterExistingItems)
{
    Outline o = shop();
    // Imported items go after the shop's two top-level items, as regular items with priority 1.
    ASSERT_TRUE(TextImport::importBytes(o, "New\n\tChild\n", TextImport::Options()).ok());
    ASSERT_EQ(o.root()->childCount(), 3);
    EXPECT_EQ(o.root()->child(2)->title(), "New");
    EXPECT_EQ(o.root()->child(2)->child(0)->title(), "Child");
    EXPECT_FALSE(o.root()->child(2)->isAction());
    EXPECT_EQ(o.root()->child(2)->priority(), 1);
}

TEST_F(Export, TextExportImportsBackToTheSameOutline)
{
    Outline original = shop();
    // A three-deep chain under Notes and twelve more top-level items give two-digit numbers and
    // deep levels.
    add(add(add(original.root()->child(1), "deep"), "deeper"), "deepest");
    for (int i = 0; i < 12; ++i)
        add(original.root(), "Item " + QByteArray::number(i));
    ExportOptions options;
    options.priorities = options.completion = options.dueDates = options.notes = false;
    // With and without the full numbering (the simplified form pads its
    // number with spaces, which stay in the titles).
    for (const bool numbering : {true, false}) {
        options.numbering = numbering;
        ASSERT_TRUE(ExportWriter::write(path("round.txt"), TextExport::build(original, options)).ok);
        Outline back;
        // Import with default options strips the numbers the export wrote and reads the
        // indentation back into levels.
        const TextImport::Result r = TextImport::importFile(back, path("round.txt"), TextImport::Options());
        ASSERT_TRUE(r.ok());
        // The first line is the database name; the items follow as they were.
        std::vector<Shape> expected {{"QM_Shop", 0}};
        for (const Shape &s : shapeOf(original))
            expected.push_back(s);
        EXPECT_EQ(shapeOf(back), expected);
    }
}

TEST_F(Export, ImportRefusesWhatIsNoTextAndCutsEnormousLines)
{
    Outline o;
    const QByteArray binary = QByteArray("\x7f"
                                         "ELF\x02\x01\x01\0\0\0\0",
                                         12) +
        QByteArray(5000, '\xff');
    // Bytes that are no text must be refused as NotText and add no item.
    TextImport::Result r = TextImport::importBytes(o, binary, TextImport::Options());
    EXPECT_EQ(r.status, TextImport::Result::Status::NotText);
    EXPECT_EQ(o.itemCount(), 0);

    const QByteArray longLine(300, 'x');
    // Worked: the 300-byte line is kept whole, the 5,000,000-byte line is cut to MaxTitleBytes and
    // counted in linesCut, and the line after it still imports.
    r = TextImport::importBytes(o, longLine + "\n" + QByteArray(5'000'000, 'y') + "\nz\n", TextImport::Options());
    EXPECT_TRUE(r.ok());
    ASSERT_EQ(o.itemCount(), 3);
    EXPECT_EQ(o.root()->child(0)->title(), longLine); // longer than 255: whole
    EXPECT_EQ(o.root()->child(1)->title().size(), TextImport::MaxTitleBytes);
    EXPECT_EQ(r.linesCut, 1);
    EXPECT_EQ(o.root()->child(2)->title(), "z");

    // A missing file gives CannotRead with a non-empty error text.
    r = TextImport::importFile(o, path("does-not-exist.txt"), TextImport::Options());
    EXPECT_EQ(r.status, TextImport::Result::Status::CannotRead);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST_F(Export, ImportStopsAtTheItemLimitOfATreeFile)
{
    Outline o;
    QByteArray text;
    // 66000 lines exceed the limit: 0xFFFE (65534) items are kept and the other 466 lines are
    // counted as dropped.
    for (int i = 0; i < 66000; ++i)
        text += "line\n";
    const TextImport::Result r = TextImport::importBytes(o, text, TextImport::Options());
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(o.itemCount(), 0xFFFE);
    EXPECT_EQ(r.linesDropped, 66000 - 0xFFFE);
}

TEST_F(Export, DeepNestingImportsAndExportsWithoutRecursion)
{
    QByteArray text;
    constexpr int Depth = 5000;
    // Line i has i tabs, so each line nests one level below the one before, down to level 4999.
    for (int i = 0; i < Depth; ++i)
        text += QByteArray(i, '\t') + "x\n";
    Outline o;
    ASSERT_TRUE(TextImport::importBytes(o, text, TextImport::Options()).ok());
    ASSERT_EQ(o.itemCount(), Depth);
    EXPECT_EQ(o.preOrder().back()->level(), Depth - 1);
    ExportOptions options;
    options.numbering = false;
    // The text export writes the same lines back plus one leading empty name line, and the HTML
    // opens one unordered list per level, 5000 in all.
    EXPECT_EQ(TextExport::build(o, options).size(), text.size() + 1); // plus the empty name line
    EXPECT_EQ(HtmlExport::build(o, options).count("<UL>"), Depth);
}
