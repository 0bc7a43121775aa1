// The note editor and the links in the main window with real widgets:
// what the user types, formats, pastes, sets and opens, checked in the
// database files and in what the desktop's handlers were asked to open.
#include "../tree/window_fixture.h"
#include "leafwise/editor/frm_due_date.h"
#include "leafwise/editor/frm_status.h"
#include "leafwise/links/frm_link.h"
#include "leafwise/links/link_panel.h"
#include "leafwise/links/run_open_bar.h"
#include "leafwise/services/frm_outlook_folders.h"
#include "leafwise/services/mail_store.h"
#include "leafwise/store/date_text.h"
#include "leafwise/store/note_store.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/store/rtf_document.h"
#include "leafwise/ui/frm_about.h"
#include "leafwise/ui/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>

using namespace leafwise;

namespace {

// Opens the database read-only on every call, so it sees only what the window has actually
// written. A missing store or key yields a default NoteRecord, which the tests read as empty
// fields.
NoteRecord onDisk(const QString &path, const QString &key)
{
    StoreResult result;
    const std::unique_ptr<NoteStore> store = NoteStore::open(path, StoreOpenMode::ReadOnly, &result);
    NoteRecord record;
    if (store)
        store->get(key, record);
    return record;
}

// The fragment of a document that holds `text`, or an invalid one.
QTextCharFormat formatOf(const QTextDocument &doc, const QString &text)
{
    // Walks every block and fragment in document order and returns the first fragment that
    // contains the text. A word split across two formats matches neither fragment.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
        }
    }
    return {};
}

// Write errors are not reported; callers check the effect instead. The owner execute bit lets the
// shell scripts below run as programs.
void writeFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// A missing or unreadable file reads as empty text, so waits that poll it simply keep waiting.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Helpers over WindowFixture, whose window, answers, dir and settings members the tests use. Each
// helper drives the window the way a user would.
class EditorWindowTest : public leafwise::testing::WindowFixture {
protected:
    QString dbPath() const { return frmMain::firstDatabasePath(); }

    // A note with nothing stored in it yet.
    TreeNode *newNote(const QString &title)
    {
        // The title that answers the new-note prompt is queued before the command opens it. The
        // new note is current afterwards, and that node is returned.
        answers.title(title);
        window->newNote(false);
        return window->currentNode();
    }
    // Node keys differ from record keys: RecordKeys maps one to the other, and onDisk needs the
    // record key.
    QString keyOf(TreeNode *node) const { return RecordKeys::recordKeyOfNode(node->key); }
    void type(const QString &text)
    {
        // Focus is requested and then awaited, so the key clicks land at the editor's cursor as a
        // user's typing would.
        window->editor()->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->editor()->hasFocus(); }));
        QTest::keyClicks(window->editor(), text);
    }
    void moveTo(TreeNode *node)
    {
        // Focusing the tree first makes the change a user's selection, which the window treats as
        // leaving the current note.
        window->tree()->setFocus();
        window->tree()->setCurrentIndex(window->treeModel().indexOf(node));
    }
    QAction *action(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }
};

} // namespace

TEST_F(EditorWindowTest, EditingThenMovingTheSelectionSavesTheBody)
{
    start();
    TreeNode *root = window->treeModel().root();
    TreeNode *note = newNote(QStringLiteral("Plans"));
    const QString key = keyOf(note);
    const QString createdOn = onDisk(dbPath(), key).createdOn;
    EXPECT_FALSE(window->editor()->isDirty()); // loading never marks dirty

    type(QStringLiteral("Buy bread"));
    EXPECT_TRUE(window->editor()->isDirty());
    // Typing alone writes nothing; the body stays empty on disk until the selection moves.
    EXPECT_TRUE(onDisk(dbPath(), key).body.isEmpty());
    moveTo(root);
    const NoteRecord saved = onDisk(dbPath(), key);
    EXPECT_TRUE(saved.body.startsWith(QStringLiteral("{\\rtf")));
    EXPECT_TRUE(saved.body.contains(QStringLiteral("Buy bread")));
    EXPECT_EQ(saved.title, QStringLiteral("Plans"));
    // Saving the body keeps the created-on stamp and sets modified-on.
    EXPECT_EQ(saved.createdOn, createdOn);
    EXPECT_FALSE(saved.modifiedOn.isEmpty());

    // Looking at a note without changing it writes nothing.
    moveTo(window->treeModel().find(note->key));
    // The record is compared whole before and after the visit, so even the modified stamp must be
    // untouched.
    NoteRecord again = onDisk(dbPath(), key);
    moveTo(root);
    EXPECT_EQ(onDisk(dbPath(), key), again);
    // The root has no stored text yet, so the editor shows nothing for it.
    EXPECT_EQ(window->editor()->toPlainText(), QString());

    // The root's text is stored under the section key on its first save.
    type(QStringLiteral("Section notes"));
    moveTo(window->treeModel().find(note->key));
    // The root's record key is the section key itself, and this save sets no created-on stamp for
    // it.
    const NoteRecord rootRecord = onDisk(dbPath(), window->sectionKey());
    EXPECT_TRUE(rootRecord.body.contains(QStringLiteral("Section notes")));
    EXPECT_TRUE(rootRecord.createdOn.isEmpty());
}

TEST_F(EditorWindowTest, CommandsSaveADirtyNoteFirstAndEliminateRestores)
{
    start();
    TreeNode *note = newNote(QStringLiteral("Draft"));
    const QString key = keyOf(note);
    type(QStringLiteral("first words"));
    // A command of the Note menu that selects another note.
    answers.title(QStringLiteral("Child"));
    // The menu action runs through the window's command path, which saves the dirty note before
    // the new child becomes current.
    action("mnuChildNote")->trigger();
    EXPECT_TRUE(onDisk(dbPath(), key).body.contains(QStringLiteral("first words")));
    EXPECT_EQ(window->currentNode()->text, QStringLiteral("Child"));

    // Deleting the dirty note itself never brings its record back.
    type(QStringLiteral("doomed"));
    const QString childKey = keyOf(window->currentNode());
    // The confirmation is answered yes in advance; the pending typed text must not be written back
    // on the way out.
    answers.yes();
    window->deleteNote();
    EXPECT_FALSE(onDisk(dbPath(), childKey).body.contains(QStringLiteral("doomed")));
    StoreResult result;
    // The key itself is gone from the store, not just its text.
    EXPECT_FALSE(NoteStore::open(dbPath(), StoreOpenMode::ReadOnly, &result)->contains(childKey));

    moveTo(window->treeModel().find(note->key));
    type(QStringLiteral(" and more"));
    // Eliminate drops the unsaved words and reloads the stored body, so the editor shows only what
    // was saved and is clean again.
    action("mnuEliminate")->trigger();
    EXPECT_FALSE(window->editor()->isDirty());
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("first words"));

    // Save immediately.
    window->editor()->moveCursor(QTextCursor::End);
    // The cursor was sent to the end first, so the mark follows the reloaded text, as the check
    // below expects.
    type(QStringLiteral("!"));
    action("mnuSaveNow")->trigger();
    EXPECT_TRUE(onDisk(dbPath(), key).body.contains(QStringLiteral("first words!")));
}

TEST_F(EditorWindowTest, FormattingSurvivesTheStoreAndARestart)
{
    start();
    TreeNode *note = newNote(QStringLiteral("Styled"));
    const QString nodeKey = note->key;
    type(QStringLiteral("plain strong slanted lined red"));
    NoteEditor *editor = window->editor();
    // Selects the first occurrence of the word; find returns a cursor whose selection covers it.
    const auto select = [editor](const QString &word) {
        QTextCursor cursor(editor->document());
        cursor = editor->document()->find(word);
        editor->setTextCursor(cursor);
    };
    select(QStringLiteral("strong"));
    editor->toggleBold();
    select(QStringLiteral("slanted"));
    editor->toggleItalic();
    select(QStringLiteral("lined"));
    editor->toggleUnderline();
    select(QStringLiteral("red"));
    editor->setSelectionColor(QColor(255, 0, 0));
    // Bold over a mixed selection turns all of it bold; again turns it off.
    select(QStringLiteral("plain strong"));
    editor->toggleBold();
    EXPECT_EQ(formatOf(*editor->document(), QStringLiteral("plain")).fontWeight(), QFont::Bold);
    editor->toggleBold();
    EXPECT_EQ(formatOf(*editor->document(), QStringLiteral("plain")).fontWeight(), QFont::Normal);
    // The second toggle also cleared "strong", so it is made bold again before saving.
    select(QStringLiteral("strong"));
    editor->toggleBold();
    // Saved explicitly because the window is destroyed next, and the fresh start must read the
    // formatting back from the stored RTF.
    window->saveIfDirty();

    window.reset();
    start();
    moveTo(window->treeModel().find(nodeKey));
    QTextDocument *doc = window->editor()->document();
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("plain strong slanted lined red"));
    EXPECT_EQ(formatOf(*doc, QStringLiteral("strong")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(*doc, QStringLiteral("slanted")).fontItalic());
    EXPECT_TRUE(formatOf(*doc, QStringLiteral("lined")).fontUnderline());
    EXPECT_EQ(formatOf(*doc, QStringLiteral("red")).foreground().color(), QColor(255, 0, 0));
    // NE rather than Normal: the loaded weight only has to be not bold.
    EXPECT_NE(formatOf(*doc, QStringLiteral("plain")).fontWeight(), QFont::Bold);
}

TEST_F(EditorWindowTest, BoldItalicAndUnderlineKeysFormatWhatIsTypedNext)
{
    start();
    newNote(QStringLiteral("Keys"));
    NoteEditor *editor = window->editor();
    const auto press = [editor](Qt::Key key) { QTest::keyClick(editor, key, Qt::ControlModifier); };
    type(QStringLiteral("a "));
    press(Qt::Key_B);
    type(QStringLiteral("bee"));
    // Each format is switched off again before the next is switched on, so each later word carries
    // only the newest format, as the FALSE and NE checks confirm.
    press(Qt::Key_B);
    press(Qt::Key_I);
    type(QStringLiteral(" sea"));
    press(Qt::Key_I);
    press(Qt::Key_U);
    type(QStringLiteral(" dee"));
    const QTextDocument &doc = *editor->document();
    ASSERT_EQ(doc.toPlainText(), QStringLiteral("a bee sea dee"));
    EXPECT_EQ(formatOf(doc, QStringLiteral("bee")).fontWeight(), QFont::Bold);
    EXPECT_FALSE(formatOf(doc, QStringLiteral("bee")).fontItalic());
    EXPECT_TRUE(formatOf(doc, QStringLiteral("sea")).fontItalic());
    EXPECT_NE(formatOf(doc, QStringLiteral("sea")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(doc, QStringLiteral("dee")).fontUnderline());
    EXPECT_FALSE(formatOf(doc, QStringLiteral("dee")).fontItalic());
    EXPECT_NE(formatOf(doc, QStringLiteral("a ")).fontWeight(), QFont::Bold);
}

TEST_F(EditorWindowTest, PastedHtmlAndRtfKeepTheirFormatting)
{
    start();
    TreeNode *note = newNote(QStringLiteral("Clippings"));
    const QString key = keyOf(note);
    // The clipboard takes ownership of each QMimeData given to setMimeData, so these plain news
    // are not leaked.
    auto *html = new QMimeData;
    // The &amp; entity has to decode to a bare & in the stored link target, which the anchor check
    // below expects.
    html->setHtml(QStringLiteral("<html><body><p>Plain <b>Strong</b> and "
                                 "<a href=\"https://example.org/page?a=1&amp;b=2\">Example</a></p></body></html>"));
    html->setText(QStringLiteral("Plain Strong and Example"));
    QApplication::clipboard()->setMimeData(html);
    window->editor()->setFocus();
    action("mnuPaste")->trigger();

    auto *rtf = new QMimeData;
    // Raw RTF under the text/rtf type, holding a font table, an italic group and a HYPERLINK field
    // whose result text "site" must become a linked fragment.
    rtf->setData(QStringLiteral("text/rtf"),
                 QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 From "
                            "{\\i processor} {\\field{\\*\\fldinst HYPERLINK "
                            "\"http://www.example.com/\"}{\\fldrslt site}}\\par}"));
    QApplication::clipboard()->setMimeData(rtf);
    action("mnuPaste")->trigger();
    EXPECT_TRUE(window->editor()->isDirty());
    // Leaving the note saves both pastes into one body.
    moveTo(window->treeModel().root());

    QTextDocument stored;
    // The stored body is parsed back with the program's own RTF reader, so the checks test what
    // survived storage rather than the live editor.
    readRtf(onDisk(dbPath(), key).body, stored);
    EXPECT_TRUE(stored.toPlainText().contains(QStringLiteral("Plain Strong and Example")));
    EXPECT_EQ(formatOf(stored, QStringLiteral("Strong")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(stored, QStringLiteral("Example")).anchorHref(),
              QStringLiteral("https://example.org/page?a=1&b=2"));
    EXPECT_NE(formatOf(stored, QStringLiteral("Plain")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(stored, QStringLiteral("processor")).fontItalic());
    EXPECT_EQ(formatOf(stored, QStringLiteral("site")).anchorHref(), QStringLiteral("http://www.example.com/"));
}

TEST_F(EditorWindowTest, IndexValueAndDueDateAreStoredAndShown)
{
    start();
    TreeNode *note = newNote(QStringLiteral("Task"));
    const QString key = keyOf(note);
    QAction *index = window->indexValueButton();
    QAction *due = window->dueDateButton();
    EXPECT_EQ(index->toolTip(), QStringLiteral("Set An Index Value For Selected Note"));
    EXPECT_EQ(due->toolTip(), QStringLiteral("Set A Due Date For Selected Note"));

    // Each then() queues a handler for the next modal widget. Any widget that is not the expected
    // dialog is closed instead.
    answers.then([](QWidget *w) {
        auto *dialog = qobject_cast<frmStatus *>(w);
        if (!dialog)
            return w->close();
        dialog->combo()->setEditText(QStringLiteral("Urgent"));
        dialog->accept();
        return true;
    });
    action("mnuIndexValue")->trigger();
    EXPECT_EQ(onDisk(dbPath(), key).indexValue, QStringLiteral("Urgent"));
    // The status list record keeps each value behind a three-digit length: "Urgent" has 6
    // characters, giving "006Urgent".
    EXPECT_EQ(onDisk(dbPath(), RecordKeys::kStatusValues).title, QStringLiteral("006Urgent"));
    EXPECT_EQ(index->toolTip(), QStringLiteral("Edit Current Index: Urgent"));
    EXPECT_TRUE(index->property("hasValue").toBool());

    const QDate when(2031, 3, 9);
    answers.then([when](QWidget *w) {
        auto *dialog = qobject_cast<frmDueDate *>(w);
        if (!dialog)
            return w->close();
        dialog->dateBox()->setText(longDateText(when));
        dialog->accept();
        return true;
    });
    window->setDueDate();
    EXPECT_EQ(onDisk(dbPath(), key).dueDate, longDateText(when));
    EXPECT_EQ(due->toolTip(), QStringLiteral("Edit Current Due Date: ") + longDateText(when));
    // The same date text appears in the record, the tooltip and the properties message.
    EXPECT_TRUE(window->notePropertiesMessage().contains(QStringLiteral("  * Has a Due Date Of ") + longDateText(when) +
                                                         QStringLiteral(".")));
    EXPECT_TRUE(window->notePropertiesMessage().contains(QStringLiteral("  * Has an Index Value Of 'Urgent'.")));

    // A date the box cannot read is refused; "Remove Due Date" clears it.
    answers.then([](QWidget *w) {
        auto *dialog = qobject_cast<frmDueDate *>(w);
        if (!dialog)
            return w->close();
        dialog->dateBox()->setText(QStringLiteral("the twelfth of never"));
        dialog->accept(); // answered by the box below, and stays open
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QPushButton *>(QStringLiteral("cmdRemove"))->click();
        return true;
    });
    // Queued after the dialog handler, this answers the "Invalid Date." box that accept raises
    // inside it for the unreadable text.
    answers.ok();
    window->setDueDate();
    EXPECT_TRUE(answers.texts.contains(QStringLiteral("Invalid Date.")));
    EXPECT_TRUE(onDisk(dbPath(), key).dueDate.isEmpty());
    EXPECT_EQ(due->toolTip(), QStringLiteral("Set A Due Date For Selected Note"));
    EXPECT_TRUE(window->notePropertiesMessage().contains(QStringLiteral("  * Has no Due Date.")));
    // The values stay after the index value is set again (fields are read afresh).
    EXPECT_EQ(onDisk(dbPath(), key).indexValue, QStringLiteral("Urgent"));
}

namespace {
// Handlers registered the way the desktop registers them: .desktop files
// in the data folder and defaults in mimeapps.list. Each records its kind
// and what it was asked to open.
class RecordingHandlers {
public:
    // Builds a private desktop. A shell script appends "kind argument" lines to the opened log,
    // one .desktop entry per kind runs it, and mimeapps.list makes each entry the default for its
    // MIME type or URL scheme.
    explicit RecordingHandlers(const QString &root) : m_root(root)
    {
        const QString apps = root + "/data/applications";
        QDir().mkpath(apps);
        QDir().mkpath(root + "/config");
        writeFile(root + "/record", ("#!/bin/sh\necho \"$1 $2\" >> '" + root + "/opened'\n").toUtf8(), true);
        const QStringList kinds {"file", "folder", "web", "mail", "message"};
        for (const QString &kind : kinds)
            writeFile(apps + "/record-" + kind + ".desktop",
                      ("[Desktop Entry]\nType=Application\nName=record " + kind + "\nExec=" + root + "/record " + kind +
                       " %u\n")
                          .toUtf8());
        writeFile(root + "/config/mimeapps.list",
                  "[Default Applications]\ntext/plain=record-file.desktop\ninode/directory=record-folder.desktop\n"
                  "x-scheme-handler/http=record-web.desktop\nx-scheme-handler/https=record-web.desktop\n"
                  "x-scheme-handler/mailto=record-mail.desktop\nmessage/rfc822=record-message.desktop\n");
        // The previous XDG paths are kept for the destructor to put back. Pointing XDG_DATA_HOME
        // and XDG_CONFIG_HOME at the temporary tree makes the desktop's opener find these
        // handlers.
        m_data = qgetenv("XDG_DATA_HOME");
        m_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    }
    ~RecordingHandlers()
    {
        qputenv("XDG_DATA_HOME", m_data);
        qputenv("XDG_CONFIG_HOME", m_config);
    }
    // Waits until `line` was recorded (the desktop's opener is slow).
    bool opened(const QString &line) const
    {
        // Matches a whole line of the log, polling for up to 180000 ms, which is three minutes.
        return QTest::qWaitFor([&] { return readFile(m_root + "/opened").split('\n').contains(line); }, 180000);
    }
    QString log() const { return readFile(m_root + "/opened"); }

private:
    QString m_root;
    QByteArray m_data;
    QByteArray m_config;
};
} // namespace

TEST_F(EditorWindowTest, EachLinkKindOpensWithItsHandler)
{
    QTemporaryDir handlersRoot;
    RecordingHandlers handlers(handlersRoot.path());
    // dir is the fixture's temporary folder; files holds a plain file and a Reports folder for the
    // file and folder links.
    const QString files = dir.filePath(QStringLiteral("files"));
    QDir().mkpath(files + "/Reports");
    writeFile(files + "/notes.txt", "some notes\n");
    const QString maildir = dir.filePath(QStringLiteral("Maildir"));
    // A maildir with a Work subfolder. Every folder gets cur, new and tmp, and the subfolder is
    // dot-prefixed, so the item link resolves to a file under .Work/cur.
    for (const char *sub : {"/cur", "/new", "/tmp", "/.Work/cur", "/.Work/new", "/.Work/tmp"})
        QDir().mkpath(maildir + QLatin1String(sub));
    // The part after the colon carries the maildir info flags, where 2,S marks the message as
    // seen.
    const QString message = maildir + "/.Work/cur/1700000000.1.host:2,S";
    writeFile(message,
              "Return-Path: <a@example.org>\nFrom: a@example.org\nTo: b@example.org\n"
              "Subject: Budget\nMessage-ID: <budget-1@example.org>\n\nThe figures.\n");
    // Set before start() so the window is built with this mail root.
    settings.setValue(LeafwiseSettings::kMain, MailStore::kRootSetting, maildir);

    start();
    newNote(QStringLiteral("Links"));
    // One link of each kind. The folder link is built with explorerCommandFor and the two mail
    // links with the mail link builders.
    const QList<LinkEntry> links {
        {"Notes", files + "/notes.txt"},
        {"Reports", explorerCommandFor(files + "/Reports/")},
        {"Web", "http://www.example.org/page"},
        {"Mail", "mailto:someone@example.org"},
        {"Budget", mailItemLinkValue("Maildir/Work", "Budget", maildir, "<budget-1@example.org>")},
        {"Work folder", mailFolderLinkValue("Maildir/Work")},
    };
    for (const LinkEntry &link : links)
        window->linkPanel()->addLink(link);
    // Marked dirty by hand so that saveIfDirty writes the links with the note.
    window->editor()->setDirty(true);
    window->saveIfDirty();
    // Moving away and back reloads the note, so the panel's links are the stored ones.
    moveTo(window->treeModel().root());
    moveTo(window->treeModel().root()->children.front().get());
    ASSERT_TRUE(window->linkPanel()->isVisible());
    ASSERT_EQ(window->linkPanel()->links(), links);

    auto *activate = window->linkPanel()->findChild<QPushButton *>(QStringLiteral("cmdLinkActivate"));
    for (int row = 0; row < links.size(); ++row) {
        window->linkPanel()->selectRow(row);
        activate->click();
    }
    // Each expected line is "kind argument": the file opens by its path, the folder keeps its
    // trailing slash, the mail item opens as its message file, and the mail folder opens as the
    // .Work directory.
    EXPECT_TRUE(handlers.opened("file " + files + "/notes.txt")) << handlers.log().toStdString();
    EXPECT_TRUE(handlers.opened("folder " + files + "/Reports/")) << handlers.log().toStdString();
    EXPECT_TRUE(handlers.opened("web http://www.example.org/page")) << handlers.log().toStdString();
    EXPECT_TRUE(handlers.opened("mail mailto:someone@example.org")) << handlers.log().toStdString();
    EXPECT_TRUE(handlers.opened("message " + message)) << handlers.log().toStdString();
    EXPECT_TRUE(handlers.opened("folder " + maildir + "/.Work")) << handlers.log().toStdString();

    // What cannot be opened says so.
    answers.ok().ok().ok();
    // Three OK answers were queued for the three failure boxes, whose texts are then compared in
    // order.
    window->launchLink(files + "/missing.txt");
    window->launchLink(mailItemLinkValue("Maildir/Work", "Gone", maildir, "<gone@example.org>"));
    window->launchLink(mailFolderLinkValue("Maildir/Nowhere"));
    EXPECT_EQ(answers.texts.mid(answers.texts.size() - 3),
              (QStringList {"Resource could not be accessed.", "Outlook Item could not be opened.",
                            "Outlook Folder could not be opened."}));
}

TEST_F(EditorWindowTest, LinkDialogBuildsMailLinksThroughTheOneBrowser)
{
    const QString maildir = dir.filePath(QStringLiteral("Maildir"));
    for (const char *sub : {"/cur", "/.Work/cur"})
        QDir().mkpath(maildir + QLatin1String(sub));
    writeFile(maildir + "/.Work/cur/1.host:2,S",
              "From: a@example.org\nSubject: Budget\nMessage-ID: <budget-1@example.org>\n\nThe figures.\n");
    settings.setValue(LeafwiseSettings::kMain, MailStore::kRootSetting, maildir);
    // With the browser marked as shown in the settings, the window has it at start, and
    // mailFolders() keeps returning that same instance.
    settings.setValue(LeafwiseSettings::kMain, frmOutlookFolders::kShownSetting, QStringLiteral("Yes"));
    start();
    frmOutlookFolders *browser = window->mailFolders();
    ASSERT_EQ(window->mailFolders(), browser);

    frmLink dialog(settings, QString(), QString(), window.get());
    dialog.setMailFolders(browser);
    ASSERT_TRUE(dialog.mailButton()->isEnabled());
    ASSERT_FALSE(dialog.topFolderOption()->isHidden());
    dialog.topFolderOption()->setChecked(true);
    // The one top-level folder is the maildir root, listed by its folder name.
    ASSERT_EQ(dialog.topFolderList()->count(), 1);
    EXPECT_EQ(dialog.topFolderList()->item(0)->text(), QStringLiteral("Maildir"));
    EXPECT_EQ(dialog.mailNote()->text(),
              QStringLiteral("Select one or more Top Level Folders from the list below "
                             "and then click the Browse button above."));
    dialog.topFolderList()->item(0)->setSelected(true);
    // Connected before the dialog's own receiver: each note sees the label
    // as the previous note left it.
    QStringList shown;
    QObject::connect(browser, &frmOutlookFolders::loadingNote, &dialog, [&] { shown << dialog.mailNote()->text(); });
    // pick(item) makes a handler for the folder browser that selects Work under the first store.
    // It then builds a folder link, or, when item is true, loads the folder's messages and builds
    // a link to the first one.
    const auto pick = [&](bool item) {
        return [item](QWidget *w) {
            auto *b = qobject_cast<frmOutlookFolders *>(w);
            if (!b)
                return w->close();
            // The tree's first top-level item holds the store, whose children are the folders.
            QTreeWidgetItem *store = b->folderTree()->topLevelItem(0)->child(0);
            for (int i = 0; i < store->childCount(); ++i) {
                if (store->child(i)->text(0) == QLatin1String("Work"))
                    b->folderTree()->setCurrentItem(store->child(i));
            }
            if (!item) {
                b->buildFolderLink();
                return true;
            }
            b->loadItems();
            b->itemList()->item(0)->setSelected(true);
            b->buildItemLink();
            return true;
        };
    };
    answers.then(pick(false));
    dialog.mailButton()->click();
    ASSERT_TRUE(answers.allAnswered());
    // shown.value(0) is whatever the label held before the first note. value() returns empty text
    // for a missing index, so a short list fails the comparison instead of crashing.
    EXPECT_EQ(shown.value(1),
              QStringLiteral("Loading all folders within your 1 highest level folders ... please be patient!"));
    EXPECT_EQ(shown.value(2), QStringLiteral("Loading 'Maildir' which has 2 sub-folders ... please be patient!"));
    EXPECT_TRUE(dialog.mailNote()->text().isEmpty()); // cleared after loading
    // The folder value ends in U+00B6, while the item value below joins its parts with a tab.
    EXPECT_EQ(dialog.valueBox()->text(), QStringLiteral("Maildir/Work\u00B6"));
    EXPECT_EQ(dialog.descriptionBox()->text(), QStringLiteral("Maildir/Work"));
    EXPECT_TRUE(dialog.valueBox()->isEnabled());
    EXPECT_TRUE(dialog.topFolderOption()->isHidden());

    // Later dialogs use the same, loaded browser: no top-folder choice.
    frmLink again(settings, QString(), QString(), window.get());
    again.setMailFolders(window->mailFolders());
    EXPECT_TRUE(again.topFolderOption()->isHidden());
    // The browser is the one already answered once: a fresh responder.
    ModalAnswers later;
    later.then(pick(true));
    again.mailButton()->click();
    ASSERT_TRUE(later.allAnswered());
    EXPECT_TRUE(later.unexpected.isEmpty());
    // The item value is the folder path and subject, then a tab, then the maildir root and the
    // message id after a bar.
    EXPECT_EQ(again.valueBox()->text(), "Maildir/Work/Budget\t" + maildir + "|<budget-1@example.org>");
    EXPECT_EQ(again.descriptionBox()->text(), QStringLiteral("Budget"));
    EXPECT_FALSE(again.valueBox()->isEnabled()); // an item value is kept exactly

    // No readable store: nothing to browse.
    settings.setValue(LeafwiseSettings::kMain, MailStore::kRootSetting, dir.filePath(QStringLiteral("none")));
    frmLink without(settings, QString(), QString(), window.get());
    without.setMailFolders(window->mailFolders());
    EXPECT_FALSE(without.mailButton()->isEnabled());
}

TEST_F(EditorWindowTest, ProgramParametersArriveAsTheirArguments)
{
    const QString folder = dir.filePath(QStringLiteral("my tools"));
    QDir().mkpath(folder);
    // Both the folder and the program name contain spaces, yet the bar runs the whole path as one
    // program.
    const QString program = folder + "/record args.exe";
    // The script prints each argument it received in brackets, one per line, into the args file.
    writeFile(program,
              ("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + folder + "/args'\n").toUtf8(),
              true);
    start();
    // Covers double quotes grouping words, escaped quotes inside them, single quotes kept as
    // literal characters, and $HOME;x passed through without shell expansion.
    const QString parameters = QStringLiteral("one \"two three\" \"say \\\"hi\\\"\" 'single' $HOME;x");
    // Through the Run/Open bar: the text names a program, so it is run as typed.
    window->runOpenBar()->combo()->setEditText(program + " " + parameters);
    window->runOpenBar()->findChild<QPushButton *>(QStringLiteral("cmdRunOpen"))->click();
    // The test first waits for the file to appear and then for its full content, since the script
    // may still be writing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder + "/args"); }, 60000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return readFile(folder + "/args") == "[one]\n[two three]\n[say \"hi\"]\n['single']\n[$HOME;x]\n"; },
        10000))
        << readFile(folder + "/args").toStdString();
    // The command line is also kept as the newest history entry, exactly as typed.
    EXPECT_EQ(window->runOpenBar()->history().value(0), program + " " + parameters);
}

TEST_F(EditorWindowTest, AboutBoxOpensTheSiteOrAMailAndCloses)
{
    QTemporaryDir handlersRoot;
    RecordingHandlers handlers(handlersRoot.path());
    start();
    TreeNode *note = newNote(QStringLiteral("Unsaved"));
    type(QStringLiteral("typed before about"));

    QStringList leftOpen;
    // The About box is opened twice, once for each button; each click must open its target and
    // close the box by itself.
    for (const char *button : {"cmdVisitNow", "cmdSendNow"}) {
        answers.then([button, &leftOpen](QWidget *box) {
            auto *push = box->findChild<QPushButton *>(QLatin1String(button));
            if (!push)
                return box->close();
            push->click();
            // A box still visible after the click is recorded and closed, so the loop can go on
            // and the check below names the button.
            if (box->isVisible()) {
                leftOpen << QLatin1String(button);
                box->close();
            }
            return true;
        });
        action("mnuAbout")->trigger();
    }
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(leftOpen.isEmpty()) << leftOpen.join(' ').toStdString();
    // The last two modal boxes seen both carry the About caption.
    EXPECT_EQ(answers.captions.mid(answers.captions.size() - 2), (QStringList {"About Leafwise", "About Leafwise"}));
    EXPECT_TRUE(handlers.opened("web " + frmAbout::kSiteAddress)) << handlers.log().toStdString();
    EXPECT_TRUE(handlers.opened("mail " + frmAbout::kSalesAddress)) << handlers.log().toStdString();
    // The box is a command like the others: the dirty note was saved first.
    EXPECT_TRUE(onDisk(dbPath(), keyOf(note)).body.contains(QStringLiteral("typed before about")));
}

TEST_F(EditorWindowTest, LinkPanelStaysHiddenDuringStartUp)
{
    start();
    TreeNode *root = window->treeModel().root();
    TreeNode *child = newNote(QStringLiteral("Plain"));
    const QString childKey = child->key;
    // The link is added to the root, which is also the note that is current after a start.
    moveTo(root);
    window->linkPanel()->addLink({QStringLiteral("Web"), QStringLiteral("http://www.example.org/")});
    window->editor()->setDirty(true);
    window->saveIfDirty();

    window.reset();
    start();
    // After the restart the root is current and its link is loaded, yet the panel stays hidden.
    ASSERT_EQ(window->currentNode(), window->treeModel().root());
    EXPECT_EQ(window->linkPanel()->links().size(), 1);
    EXPECT_FALSE(window->linkPanel()->isVisible());
    // Chosen by the user, the same note shows its links.
    moveTo(window->treeModel().find(childKey));
    // Going to the child and back makes the root a user's selection.
    moveTo(window->treeModel().root());
    EXPECT_TRUE(window->linkPanel()->isVisible());
}

TEST_F(EditorWindowTest, WindowIsNeverSmallerThanItsDesignSize)
{
    // A stored size below the design size opens at the design size.
    settings.setValue(LeafwiseSettings::kMain, QStringLiteral("ScreenWidth"), QStringLiteral("6000"));
    // Stored sizes are twips, 1440 per inch, as twips() below converts; 6000 twips is 400 pixels
    // at 96 dpi.
    settings.setValue(LeafwiseSettings::kMain, QStringLiteral("ScreenHeight"), QStringLiteral("4000"));
    start();
    const QSize design(980, 680); // fits the test screen
    // Polled because the size may be applied after start() returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == design; }))
        << window->width() << "x" << window->height();

    window->resize(1100, 760);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(1100, 760); }));
    // ScreenLeft is cleared first, so the check below only passes if the shrink wrote it again.
    settings.setValue(LeafwiseSettings::kMain, QStringLiteral("ScreenLeft"), QString());
    window->resize(400, 300);
    // Converts pixels to twips at the window's logical dpi: 980 pixels at 96 dpi gives 980 × 1440
    // / 96 = 14700.
    const auto twips = [this](int pixels) {
        return QString::number(std::lround(pixels * 1440.0 / window->logicalDpiX()));
    };
    // Shrunk to the design size, where the window stands is stored at once.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return settings.value(LeafwiseSettings::kMain, QStringLiteral("ScreenWidth")) == twips(design.width());
    }));
    // The 400 by 300 request was raised to the design size.
    EXPECT_EQ(window->size(), design);
    EXPECT_EQ(settings.value(LeafwiseSettings::kMain, QStringLiteral("ScreenHeight")), twips(design.height()));
    EXPECT_EQ(settings.value(LeafwiseSettings::kMain, QStringLiteral("ScreenLeft")), twips(window->geometry().x()));
}

TEST_F(EditorWindowTest, SplitterLeavesEachPaneTwoHundredTwips)
{
    start();
    auto *splitter = window->findChild<QSplitter *>(QStringLiteral("Splitter"));
    ASSERT_TRUE(splitter);
    QSplitterHandle *handle = splitter->handle(1);
    // The least pane size is 200 twips converted to pixels and rounded: at 96 dpi, 200 × 96 / 1440
    // = 13.33 gives 13.
    const int least = int(std::lround(200 * window->logicalDpiX() / 1440.0));
    // Sends synthetic mouse events straight to handle 1, the one between the two panes. The button
    // state is pressed for press and move, and empty for release.
    const auto send = [handle](QEvent::Type type, const QPoint &global) {
        const QPoint at = handle->mapFromGlobal(global);
        QMouseEvent event(type, at, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    struct Drag {
        const char *to;
        int x; // in the splitter, far past the pane's edge
        int pane; // the pane that shrinks
    };
    // One drag goes past each end of the splitter. The pane on that side must stop at the least
    // size while the other keeps more.
    const Drag drags[] = {{"far left", -200, 0}, {"far right", splitter->width() + 200, 1}};
    for (const Drag &drag : drags) {
        // Each drag starts from the handle's current centre, so the second drag begins where the
        // first one left it.
        send(QEvent::MouseButtonPress, handle->mapToGlobal(handle->rect().center()));
        send(QEvent::MouseMove, splitter->mapToGlobal(QPoint(drag.x, handle->height() / 2)));
        send(QEvent::MouseButtonRelease, splitter->mapToGlobal(QPoint(drag.x, handle->height() / 2)));
        EXPECT_EQ(splitter->sizes().value(drag.pane), least) << drag.to;
        EXPECT_GT(splitter->sizes().value(1 - drag.pane), least) << drag.to;
    }
}
