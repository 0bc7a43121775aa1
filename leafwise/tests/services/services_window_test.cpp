// Printing, spell checking and the mail folder browser with real widgets:
// notes printed to PDF files and read back, a note checked against a small
// test dictionary, links built from a generated mail store.
#include "../tree/window_fixture.h"
#include "leafwise/editor/note_editor.h"
#include "leafwise/services/frm_outlook_folders.h"
#include "leafwise/services/frm_spelling.h"
#include "leafwise/services/note_services.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/store/rtf_document.h"
#include "leafwise/ui/frm_main.h"
#include "test_dictionary.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace leafwise;
using leafwise::testing::TestDictionary;

namespace {

// Runs pdftotext with - as the output, so the extracted text comes back on standard output, and
// waits up to 30 seconds for it.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Builds an answer that clicks the named push button of the modal shown, or closes the modal if it
// has no such button.
ModalAnswers::Answer click(const char *button)
{
    return [button](QWidget *w) {
        auto *b = w->findChild<QPushButton *>(QLatin1String(button));
        if (!b)
            return w->close();
        b->click();
        return true;
    };
}

// Gives each test a started main window with a NoteServices attached, whose printing, spell
// checking and mail browsing are driven through the fixture's queued answers.
class ServicesTest : public leafwise::testing::WindowFixture {
protected:
    NoteServices *services = nullptr;

    void SetUp() override
    {
        WindowFixture::SetUp();
        start();
    }
    // Called by the fixture with its window, so services exists before SetUp returns.
    void prepare(frmMain &w) override { services = new NoteServices(w, settings); }
    // Each printed document goes to a PDF file of its own, named in order.
    QStringList printToFiles()
    {
        // The list is shared between the hook and the fixture, so printed() sees each file the
        // hook has named once a print call returns.
        auto files = std::make_shared<QStringList>();
        services->setDocumentHook([this, files](QPrinter &printer, const QString &) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            // Files are numbered from one in the order documents are printed, so the first is
            // doc1.pdf.
            const QString file = dir.filePath(QStringLiteral("doc%1.pdf").arg(files->size() + 1));
            printer.setOutputFileName(file);
            *files << file;
        });
        m_files = files;
        return {};
    }
    QStringList printed() const { return *m_files; }
    std::shared_ptr<QStringList> m_files;
};

} // namespace

TEST_F(ServicesTest, PrintsTheNoteAndEachNonBlankNoteOfItsBranch)
{
    settings.setValue(LeafwiseSettings::kPrinting, QStringLiteral("HeaderFontSize"), QStringLiteral("14"));
    // Seeds is added as a child of Garden Plans, and Empty One and Long Note as its siblings, so
    // all three sit below Garden Plans.
    TreeNode *top = addNote(QStringLiteral("Garden Plans"), rtf(QStringLiteral("Plant \\b tomatoes\\b0  in May.")));
    addNote(QStringLiteral("Seeds"), rtf(QStringLiteral("Order basil seeds.")));
    addNote(QStringLiteral("Empty One"), rtf(QString()), true);
    QString longText;
    // The 160 paragraphs spill onto a second page, which checks that the page header repeats.
    for (int i = 1; i <= 160; ++i)
        longText += QStringLiteral("Line %1 of the long note.\\par ").arg(i);
    addNote(QStringLiteral("Long Note"), rtf(longText), true);
    window->selectNode(top);
    printToFiles();

    // Indexing from base skips messages answered earlier in the fixture.
    const qsizetype base = answers.texts.size();
    // The first yes prints the note itself, and the second agrees to print its non-blank branch.
    answers.yes().yes();
    services->printSelectedNote();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.texts.value(base + 0), QStringLiteral("Do you want to print  'Garden Plans'   ?"));
    EXPECT_EQ(answers.texts.value(base + 1),
              QStringLiteral("Do you want to print all of the 'non-blank' Notes below 'Garden Plans'   ?"));
    ASSERT_EQ(printed().size(), 3); // the note, Seeds, Long Note: the empty one is skipped

    const QString first = pdfText(printed().at(0));
    EXPECT_TRUE(first.contains(QStringLiteral("Garden Plans")));
    // The RTF bold markers are gone in the extracted text, leaving the plain sentence.
    EXPECT_TRUE(first.contains(QStringLiteral("Plant tomatoes in May.")));
    EXPECT_TRUE(first.contains(window->windowTitle() + QStringLiteral(" ... Page 1 (Printed on: ")))
        << first.toStdString();
    // The branch in tree order (its notes are sorted): Long Note, then Seeds.
    EXPECT_TRUE(pdfText(printed().at(2)).contains(QStringLiteral("Order basil seeds.")));
    // The second file is Long Note because the branch is printed in sorted tree order.
    const QString longDoc = pdfText(printed().at(1));
    EXPECT_TRUE(longDoc.contains(QStringLiteral("Page 2 (Printed on: "))) << longDoc.toStdString();
    EXPECT_TRUE(longDoc.contains(QStringLiteral("Line 160 of the long note.")));
    EXPECT_GE(longDoc.count(QStringLiteral("Long Note")), 2); // the header on every page
}

TEST_F(ServicesTest, PrintsOnlyTheSelectionWhenThereIsOne)
{
    addNote(QStringLiteral("Letter"), rtf(QStringLiteral("Dear friend, see you soon.")));
    printToFiles();
    QTextCursor cursor(window->noteText()->document());
    // Positions 5 to 11 select friend, leaving the comma and the rest of the sentence out.
    cursor.setPosition(5);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    window->noteText()->setTextCursor(cursor);
    const qsizetype base = answers.texts.size();
    // Only one yes is queued, because with a selection only the single print question is asked.
    answers.yes();
    services->printSelectedNote();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.texts.value(base + 0),
              QStringLiteral("Do you want to print  'Letter'  ***(Selected Text)***  ?"));
    ASSERT_EQ(printed().size(), 1);
    const QString text = pdfText(printed().at(0));
    EXPECT_TRUE(text.contains(QStringLiteral("friend")));
    EXPECT_FALSE(text.contains(QStringLiteral("soon")));
}

TEST_F(ServicesTest, SpellCheckChangesTheNoteKeepingItsFormatting)
{
    TestDictionary dictionary;
    // The TestDictionary above supplies the xx_XX dictionary that this factory opens, for the
    // duration of the test.
    services->setSpellCheckerFactory([] { return openSystemSpellChecker(QStringLiteral("xx_XX")); });
    TreeNode *node = addNote(QStringLiteral("Cat"), rtf(QStringLiteral("the \\b catt\\b0  sat on the matt")));
    const qsizetype base = answers.texts.size();
    // Answers in order: yes to checking the note, then the spelling dialog, then ok to the
    // completion message.
    answers.yes()
        .then([](QWidget *w) {
            auto *d = qobject_cast<frmSpelling *>(w);
            if (!d)
                return w->close();
            EXPECT_EQ(d->changeTo()->text(), QStringLiteral("cat")); // the first suggestion
            d->findChild<QPushButton *>(QStringLiteral("btnChange"))->click();
            // Then "matt": ignored.
            d->findChild<QPushButton *>(QStringLiteral("btnIgnore"))->click();
            return true;
        })
        .ok();
    services->spellCheck();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.texts.value(base + 2), QStringLiteral("The spelling check is complete."));
    QTextDocument *doc = window->noteText()->document();
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("the cat sat on the matt"));
    QTextCursor at(doc);
    at.setPosition(5);
    // Position 5 lies inside the replaced word, which is still bold as catt was, so the change
    // kept the character formatting.
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    // Stored at once.
    NoteRecord stored;
    // Reading the record back through the store shows the change was written without any explicit
    // save.
    window->database().store()->get(RecordKeys::recordKeyOfNode(node->key), stored);
    QTextDocument reread;
    readRtf(stored.body, reread);
    EXPECT_EQ(reread.toPlainText(), QStringLiteral("the cat sat on the matt"));
    EXPECT_FALSE(window->editor()->isDirty()); // stored the editor's way, nothing stale left to save
}

TEST_F(ServicesTest, PrintAndSpellCommandsSaveTheEditedNoteFirst)
{
    // A null checker is enough here: the spell command still saves the edited note before it finds
    // it has no dictionary.
    services->setSpellCheckerFactory([] { return std::unique_ptr<SpellChecker>(); });
    printToFiles();
    struct Case {
        const char *action;
        std::function<void(ModalAnswers &)> answer;
    };
    // Printing is declined, while spell checking answers its question and then the no-dictionary
    // message; both paths must still save first.
    const Case cases[] = {
        {"mnuPrintNote", [](ModalAnswers &a) { a.no(); }},
        {"mnuSpellCheck", [](ModalAnswers &a) { a.yes().ok(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        // Each case gets a new note named after its action, edited and marked dirty, so only a
        // save can update the stored body.
        TreeNode *node = addNote(QString::fromLatin1(c.action), rtf(QStringLiteral("old words")));
        window->editor()->selectAll();
        window->editor()->insertPlainText(QStringLiteral("new words"));
        window->editor()->setDirty(true);
        c.answer(answers);
        window->findChild<QAction *>(QLatin1String(c.action))->trigger();
        ASSERT_TRUE(answers.allAnswered());
        EXPECT_FALSE(window->editor()->isDirty());
        NoteRecord stored;
        window->database().store()->get(RecordKeys::recordKeyOfNode(node->key), stored);
        QTextDocument reread;
        readRtf(stored.body, reread);
        // The stored body holds the edited text, so the command saved the note before doing its
        // own work.
        EXPECT_EQ(reread.toPlainText(), QStringLiteral("new words"));
    }
}

TEST_F(ServicesTest, SpellCheckWithoutDictionaryLeavesTheNoteUnchanged)
{
    services->setSpellCheckerFactory([] { return std::unique_ptr<SpellChecker>(); });
    addNote(QStringLiteral("Cat"), rtf(QStringLiteral("the catt")));
    const qsizetype base = answers.texts.size();
    answers.yes().ok();
    services->spellCheck();
    ASSERT_TRUE(answers.allAnswered());
    // The second message explains that no spell checker is available, and the note text is left as
    // it was.
    EXPECT_EQ(answers.texts.value(base + 1), NoteServices::kNoSpellChecker);
    EXPECT_EQ(window->noteText()->toPlainText(), QStringLiteral("the catt"));
}

TEST_F(ServicesTest, SpellCheckOfASelectionReplacesOnlyTheSelection)
{
    TestDictionary dictionary;
    services->setSpellCheckerFactory([] { return openSystemSpellChecker(QStringLiteral("xx_XX")); });
    addNote(QStringLiteral("Cat"), rtf(QStringLiteral("catt sat on the catt")));
    QTextCursor cursor(window->noteText()->document());
    // Selecting from position 9 to the end covers on the catt, leaving the first catt outside.
    cursor.setPosition(9);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    window->noteText()->setTextCursor(cursor);
    // Change All in the dialog, then ok to the completion message; only the catt inside the
    // selection is replaced.
    answers.then(click("btnChangeAll")).ok();
    services->spellCheck(); // no question with a selection
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(window->noteText()->toPlainText(), QStringLiteral("catt sat on the cat"));
}

namespace {

// Creates any missing parent directories and writes the bytes.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}

// A minimal message with LF line endings and the three headers the browser reads.
QByteArray mail(const QByteArray &subject, const QByteArray &id)
{
    return "From: a@example.org\nSubject: " + subject + "\nMessage-ID: " + id + "\n\nHello\n";
}

} // namespace

TEST_F(ServicesTest, MailBrowserBuildsFolderAndItemLinksAndOpensItems)
{
    const QString root = dir.filePath(QStringLiteral("Maildir"));
    // The root's own cur and new make the Inbox; .Projects and .Projects.Garden are Maildir++
    // folders, and Archive is a plain subfolder.
    for (const char *d : {"cur", "new", ".Projects/cur", ".Projects.Garden/cur", "Archive/new"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(d));
    writeFile(root + "/cur/1:2,S", mail("=?UTF-8?Q?Caf=C3=A9_order?=", "<1@x>"));
    writeFile(root + "/cur/2:2,S", mail("apples", "<2@x>"));
    // A file with no headers, counted for the folder but skipped when items load.
    writeFile(root + "/cur/3:2,S", "\x01\x02 not a message");
    writeFile(root + "/.Projects.Garden/cur/4:2,", mail("Seeds", "<4@x>"));
    settings.setValue(LeafwiseSettings::kMain, MailStore::kRootSetting, root);
    // The desktop's handler, as tests see it: writes what it was given.
    const QString opened = dir.filePath(QStringLiteral("opened.txt"));
    const QString handler = dir.filePath(QStringLiteral("handler.sh"));
    // The script writes its first argument to opened.txt, so the test can see which file the
    // browser asked to open.
    writeFile(handler, "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened.toUtf8() + "'\n");
    QFile::setPermissions(handler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The browser's open call runs the command named by this variable, as the later check on
    // opened.txt shows.
    qputenv("SUITE_OPEN_COMMAND", handler.toUtf8());
    settings.setValue(LeafwiseSettings::kMain, frmOutlookFolders::kShownSetting, QStringLiteral("Yes"));

    EXPECT_TRUE(frmOutlookFolders::mailAvailable(settings));
    frmOutlookFolders browser(settings, window.get());
    QStringList notes;
    QObject::connect(&browser, &frmOutlookFolders::loadingNote, [&](const QString &t) { notes << t; });
    browser.loadFolders();
    EXPECT_EQ(notes.value(0),
              QStringLiteral("Loading all folders within your 1 highest level folders ... please be patient!"));
    EXPECT_EQ(notes.value(1), QStringLiteral("Loading 'Maildir' which has 3 sub-folders ... please be patient!"));
    // The tree starts with a Folder List node keyed Root; every folder below it has a key of R
    // followed by its one-based position at each level, in two digits.
    QTreeWidgetItem *top = browser.folderTree()->topLevelItem(0);
    ASSERT_EQ(top->text(0), QStringLiteral("Folder List"));
    EXPECT_EQ(top->data(0, Qt::UserRole).toString(), QStringLiteral("Root"));
    QTreeWidgetItem *store = top->child(0);
    EXPECT_EQ(store->data(0, Qt::UserRole).toString(), QStringLiteral("R01"));
    ASSERT_EQ(store->childCount(), 3);
    EXPECT_EQ(store->child(0)->text(0), QStringLiteral("Archive"));
    QTreeWidgetItem *inbox = store->child(1);
    // Inbox is the second child of the first store, so its key is R01 followed by 02; Garden, the
    // first child of the third folder, gets R010301.
    EXPECT_EQ(inbox->data(0, Qt::UserRole).toString(), QStringLiteral("R0102"));
    EXPECT_EQ(store->child(2)->child(0)->data(0, Qt::UserRole).toString(), QStringLiteral("R010301"));

    browser.folderTree()->setCurrentItem(store); // a top-level folder holds no items
    EXPECT_TRUE(browser.folderPath().isEmpty());
    browser.folderTree()->setCurrentItem(inbox);
    // Selecting a folder reports its file count, three including the malformed one, before any
    // items load.
    EXPECT_EQ(browser.statusLine()->text(), QStringLiteral(" This Folder Contains 3 Items ..."));
    browser.loadItems();
    EXPECT_EQ(browser.statusLine()->text(), QStringLiteral("2 Items Loaded ...")); // the malformed one skipped
    ASSERT_EQ(browser.itemList()->count(), 2);
    EXPECT_EQ(browser.itemList()->item(0)->text(), QStringLiteral("apples"));
    // Items are listed by subject without regard to case, so apples comes first.
    EXPECT_EQ(browser.itemList()->item(1)->text(), QStringLiteral("Café order"));

    browser.itemList()->item(1)->setSelected(true);
    // NoUpdate makes row 1 current without changing the selection just made.
    browser.itemList()->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    browser.openItemForReview();
    // The handler runs as a separate process, so QTRY_COMPARE waits for the file to appear and be
    // written.
    QTRY_COMPARE(QFileInfo(opened).exists(), true);
    QTRY_COMPARE(QFileInfo(opened).size() > 0, true);
    QFile got(opened);
    got.open(QIODevice::ReadOnly);
    EXPECT_EQ(QString::fromUtf8(got.readAll()), root + QStringLiteral("/cur/1:2,S"));

    browser.buildItemLink();
    // A single item link is the folder path, the subject, a tab, the store root, a bar and the
    // Message-ID; its description is the subject.
    EXPECT_EQ(browser.linkValue(), QStringLiteral("Maildir/Inbox/Café order\t") + root + QStringLiteral("|<1@x>"));
    EXPECT_EQ(browser.linkDescription(), QStringLiteral("Café order"));

    browser.itemList()->selectAll();
    browser.buildItemLink();
    // With every row selected, the item links are joined by semicolons in list order.
    EXPECT_EQ(browser.linkValue(),
              QStringLiteral("Maildir/Inbox/apples\t") + root + QStringLiteral("|<2@x>;") +
                  QStringLiteral("Maildir/Inbox/Café order\t") + root + QStringLiteral("|<1@x>"));
    EXPECT_EQ(browser.linkDescription(), QStringLiteral("Multiple Outlook Items Selected"));

    browser.folderTree()->setCurrentItem(store->child(2)->child(0));
    browser.buildFolderLink();
    // A folder link is the folder path followed by a pilcrow; its description is the path alone.
    EXPECT_EQ(browser.linkValue(), QStringLiteral("Maildir/Projects/Garden\u00B6"));
    EXPECT_EQ(browser.linkDescription(), QStringLiteral("Maildir/Projects/Garden"));
    // Removing the variable keeps later tests from running the handler script.
    qunsetenv("SUITE_OPEN_COMMAND");
}

TEST_F(ServicesTest, MailBrowserAsksBeforeLoadingMoreThan500Items)
{
    const QString root = dir.filePath(QStringLiteral("Maildir"));
    // 501 messages, numbered 0 to 500, are one more than the limit.
    for (int n = 0; n < 501; ++n)
        writeFile(root + QStringLiteral("/cur/%1:2,").arg(n),
                  mail("m" + QByteArray::number(n), "<" + QByteArray::number(n) + "@x>"));
    settings.setValue(LeafwiseSettings::kMain, MailStore::kRootSetting, root);
    frmOutlookFolders browser(settings, window.get());
    browser.loadFolders();
    // Walks from Folder List to the store and then to Inbox, its only child.
    browser.folderTree()->setCurrentItem(browser.folderTree()->topLevelItem(0)->child(0)->child(0));
    // Declining the question leaves the list empty.
    answers.no();
    browser.loadItems();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.texts.last(), QStringLiteral("There are over 500 items to be displayed ... Continue?"));
    EXPECT_EQ(browser.itemList()->count(), 0);
    // Removing file 500 leaves exactly 500, which loads without asking, so the question comes only
    // above 500.
    QFile::remove(root + QStringLiteral("/cur/500:2,"));
    browser.loadItems(); // exactly 500: no question
    EXPECT_EQ(browser.itemList()->count(), 500);
}
