/*
 * Tests the interchange features through a shown CQuillmereView: printing the visible outline to
 * PDF with OutlinePrinter, and the Import and Custom Export commands driven through their dialogs.
 * The fixture's show writes the outline as a tree file named Groceries, opens it in a
 * CQuillmereDoc and shows a view on it, waiting until the window is exposed. The printing tests
 * compare the page plan from OutlinePrinter::layout with the text pdftotext extracts page by page.
 * The command tests queue DialogResponder answers before calling InterchangeCommands, then check
 * the document, its undo step and the stored settings.
 */
#include "view_test_support.h"

#include "platform/testing/dialog_responder.h"

#include "quillmere/app/app_settings.h"
#include "quillmere/app/quillmere_document.h"
#include "quillmere/interchange/custom_export_settings.h"
#include "quillmere/interchange/interchange_commands.h"
#include "quillmere/interchange/interchange_dialogs.h"
#include "quillmere/interchange/outline_printer.h"
#include "quillmere/view/quillmere_view.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace quillmere;
using namespace quillmere::testing;

namespace {

class InterchangeWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The outline is taken by value so callers can move it in, and the tree name set here is the
    // one the printed header shows.
    void show(Outline outline)
    {
        outline.settings().setTreeName("Groceries");
        path = dir.filePath("Groceries.pdb");
        writeOutline(path, outline);
        doc = std::make_unique<CQuillmereDoc>();
        ASSERT_TRUE(doc->open(path).ok);
        view = std::make_unique<CQuillmereView>(doc.get());
        view->resize(600, 400);
        view->show();
        // Printing later measures and draws from this view, so it must be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CQuillmereDoc> doc;
    std::unique_ptr<CQuillmereView> view;
};

// Returns the text of each PDF page, split at the form feeds between pages. Any failure of the
// tool gives an empty list.
QStringList pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // A form feed after the last page leaves an empty trailing piece, which is dropped.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

// The printed pages: the header on every page, the expanded rows only, each
// once and in order, and the pages broken where the layout says.
TEST_F(InterchangeWindow, PrintsVisibleRowsPageByPageToPdf)
{
    QString shape;
    // 90 top-level rows, Row001 to Row090, zero-padded so that no title is contained in another,
    // as Row1 would be in Row10.
    for (int i = 1; i <= 90; ++i)
        shape += QStringLiteral("Row%1 ").arg(i, 3, 10, QLatin1Char('0'));
    // Row002 gets a collapsed child and Row003 an expanded one, so only Shownchild is a visible
    // row.
    shape.replace(QStringLiteral("Row002 "), QStringLiteral("Row002(Hiddenchild) "));
    shape.replace(QStringLiteral("Row003 "), QStringLiteral("Row003(Shownchild) "));
    Outline outline = outlineFrom(shape);
    findItem(outline, "Row002")->setExpanded(false);
    findItem(outline, "Row003")->setExpanded(true);
    findItem(outline, "Row005")->setNote("Bring bags", true);
    show(std::move(outline));

    // A5 at high resolution spreads the 91 visible rows over the at least two pages the test
    // needs.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("out.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A5));
    const OutlinePrinter pages(*view);
    const std::vector<OutlinePrinter::Page> layout = pages.layout(printer);
    ASSERT_GE(layout.size(), 2u);
    // print returns the number of pages it printed, which must match the planned layout.
    EXPECT_EQ(pages.print(&printer), int(layout.size()));

    const QStringList text = pdfPages(dir.filePath("out.pdf"));
    ASSERT_EQ(text.size(), qsizetype(layout.size()));
    int rowsSeen = 0;
    for (int p = 0; p < text.size(); ++p) {
        const QString &page = text[p];
        EXPECT_TRUE(page.contains(QStringLiteral("Groceries"))) << p;
        EXPECT_TRUE(page.contains(QStringLiteral("Page: %1").arg(p + 1))) << page.toStdString();
        // Each page's range runs from first up to but not including end, and every row in it must
        // appear on that page.
        for (int i = layout[size_t(p)].first; i < layout[size_t(p)].end; ++i) {
            const QString title = pages.rows()[size_t(i)]->titleText();
            EXPECT_TRUE(page.contains(title)) << title.toStdString() << " on page " << p + 1;
            ++rowsSeen;
        }
        // The next page's first row must not also stand as a line on this page, so no row is
        // printed twice.
        if (layout[size_t(p)].end < int(pages.rows().size())) {
            EXPECT_FALSE(page.contains(pages.rows()[size_t(layout[size_t(p)].end)]->titleText() + "\n"));
        }
    }
    EXPECT_EQ(rowsSeen, 91); // 90 top-level rows and the one expanded child
    const QString all = text.join(QString());
    EXPECT_TRUE(all.contains(QStringLiteral("Shownchild")));
    EXPECT_FALSE(all.contains(QStringLiteral("Hiddenchild")));
    EXPECT_TRUE(all.contains(QStringLiteral("Note: Bring bags")));
    // A page holds rows until the next one would not fit.
    for (size_t p = 0; p + 1 < layout.size(); ++p)
        EXPECT_GT(layout[p].end - layout[p].first, 5);
}

// On paper the page header takes the place of the column captions: each
// page begins with the header line and goes straight on with its first row,
// even with the "Note" and "Due Date" columns shown.
TEST_F(InterchangeWindow, PrintedPagesBeginWithTheHeaderAndThenTheRows)
{
    QString shape;
    // Two-digit numbers keep the titles distinct for the whole-word search below.
    for (int i = 1; i <= 60; ++i)
        shape += QStringLiteral("Line%1 ").arg(i, 2, 10, QLatin1Char('0'));
    Outline outline = outlineFrom(shape);
    // The due date column and a note are on, so the test can check that their captions are left
    // off the paper.
    outline.settings().setShowDueDates(true);
    findItem(outline, "Line01")->setNote("Bring bags", true);
    show(std::move(outline));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("columns.pdf"));
    // A6 makes the 60 rows span at least two pages.
    printer.setPageSize(QPageSize(QPageSize::A6));
    const OutlinePrinter pages(*view);
    const std::vector<OutlinePrinter::Page> layout = pages.layout(printer);
    ASSERT_GE(layout.size(), 2u);
    ASSERT_EQ(pages.print(&printer), int(layout.size()));

    const QStringList text = pdfPages(dir.filePath("columns.pdf"));
    ASSERT_EQ(text.size(), qsizetype(layout.size()));
    for (int p = 0; p < text.size(); ++p) {
        QStringList lines = text[p].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString first = pages.rows()[size_t(layout[size_t(p)].first)]->titleText();
        // \b matches the title only as a whole word, and firstRow > 0 requires at least one line
        // above the first row.
        const qsizetype firstRow = lines.indexOf(QRegularExpression(QStringLiteral(".*\\b%1\\b.*").arg(first)));
        ASSERT_GT(firstRow, 0) << text[p].toStdString();
        // Every line above the first row must be header text: the tree name or the page number.
        for (qsizetype i = 0; i < firstRow; ++i)
            EXPECT_TRUE(lines[i].contains(QStringLiteral("Groceries")) || lines[i].contains(QStringLiteral("Page: ")))
                << "above the rows of page " << p + 1 << ": " << lines[i].toStdString();
        EXPECT_FALSE(text[p].contains(QStringLiteral("Due Date"))) << p + 1;
        EXPECT_FALSE(lines.contains(QStringLiteral("Note"))) << p + 1;
    }
}

// "Import..." through its dialogs: the lines are appended as one undo step
// "Import" that gives the earlier outline back; a file that is no text is
// reported and changes nothing.
TEST_F(InterchangeWindow, ImportCommandAppendsAsOneUndoStep)
{
    show(outlineFrom("A B"));
    QFile text(dir.filePath("list.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Numbered, tab-indented lines with CR LF ends: the numbers are stripped and Child nests under
    // New.
    text.write("1. New\r\n\t1.1. Child\r\n");
    text.close();
    // Settings kept in a store below the temporary folder record the last opened folder.
    AppSettings settings(platform::RegistryStore(dir.filePath("registry")));
    QWidget window;
    // The command reaches the view through the callback, so it acts on the one show created.
    InterchangeCommands commands(
        &window, settings, [this] { return view.get(); }, [] { return QString(); });

    const QString file = text.fileName();
    platform::testing::DialogResponder dialogs;
    // Answers are queued in the order the dialogs open: accept the import options dialog, then
    // choose the file.
    dialogs.accept<CImportTextDlg>().chooseFile(file);
    commands.importText();
    // allAnswered confirms that every queued answer was used.
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(shapeOf(doc->outline()), QStringLiteral("A B New(Child)"));
    EXPECT_TRUE(doc->isModified());
    // One undo step named Import covers all the appended items, so a single undoStep brings back A
    // B.
    EXPECT_EQ(doc->undo().menuText(), QStringLiteral("Undo Import\tCtrl+Z"));
    EXPECT_EQ(settings.lastOpenedDir(), dir.path());
    ASSERT_TRUE(doc->undoStep());
    EXPECT_EQ(shapeOf(doc->outline()), QStringLiteral("A B"));

    QFile binary(dir.filePath("image.txt"));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // Bytes that are no text, saved under a .txt name so that only the content decides.
    binary.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    binary.close();
    const QString bad = binary.fileName();
    // The import is refused with a message box that Ok closes, and the outline keeps A B.
    dialogs.accept<CImportTextDlg>().chooseFile(bad).press(QMessageBox::Ok);
    commands.importText();
    ASSERT_TRUE(dialogs.allAnswered());
    const QString reported = dialogs.texts.last();
    EXPECT_TRUE(reported.contains(QStringLiteral("not a text file"))) << reported.toStdString();
    EXPECT_EQ(shapeOf(doc->outline()), QStringLiteral("A B"));
}

// The column chooser: "Add >>" appends the selected names in list order,
// "<< Remove" takes entries out, OK only while a field is chosen; the
// choice is remembered and the file written.
TEST_F(InterchangeWindow, CustomExportColumnChooser)
{
    show(outlineFrom("A(B) C"));
    AppSettings settings(platform::RegistryStore(dir.filePath("registry")));
    QWidget window;
    InterchangeCommands commands(
        &window, settings, [this] { return view.get(); }, [] { return QString(); });
    const QString out = dir.filePath("table.txt");
    platform::testing::DialogResponder dialogs;
    // The callback drives the column chooser while it is open and closes it with OK, and then the
    // file dialog gets its queued answer.
    dialogs.then<CExportCustomDlg>([out](CExportCustomDlg *d) {
        auto *available = d->findChild<QListWidget *>("lstAvailable");
        auto *exported = d->findChild<QListWidget *>("lstExported");
        auto *add = d->findChild<QPushButton *>("btnAdd");
        auto *remove = d->findChild<QPushButton *>("btnRemove");
        auto *ok = d->findChild<QPushButton *>("btnOK");
        // OK and Add start disabled, since no field is chosen and nothing is selected.
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_FALSE(add->isEnabled());
        // Selected in the order 11, 5, 0 but added in list order, so Priority comes first and
        // Level (zero based) last.
        available->item(11)->setSelected(true); // Level (zero based)
        available->item(5)->setSelected(true); // Title
        available->item(0)->setSelected(true); // Priority
        EXPECT_TRUE(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        ASSERT_EQ(exported->count(), 3);
        EXPECT_EQ(exported->item(0)->text(), QStringLiteral("Priority"));
        EXPECT_EQ(exported->item(1)->text(), QStringLiteral("Title"));
        EXPECT_TRUE(ok->isEnabled());
        // Removing Priority leaves Title and Level (zero based) as the exported columns.
        exported->item(0)->setSelected(true);
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_EQ(exported->count(), 2);
        d->findChild<QComboBox *>("cmbSeparator")->setCurrentText(QStringLiteral("Comma"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    dialogs.chooseFile(out);
    commands.exportCustom();
    EXPECT_TRUE(dialogs.allAnswered());
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Worked result: a header of field names, then one row per item in pre-order, comma-separated
    // with CR LF ends: A 0, B 1, C 0.
    EXPECT_EQ(f.readAll(), QByteArray("Title,Level (zero based)\r\nA,0\r\nB,1\r\nC,0\r\n"));
    // A new dialog loaded from the same store shows the remembered fields and separator.
    CExportCustomDlg again(CustomExportSettings(settings.store()).load());
    EXPECT_EQ(again.format().fields, (QStringList {"Title", "Level (zero based)"}));
    EXPECT_EQ(again.format().separator, QStringLiteral("Comma"));
}
