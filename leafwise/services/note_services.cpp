/*
 * Adds printing and spell-check commands to the main window and runs them against the note shown
 * in its editor. The constructor inserts the menu items and tool buttons, and every command calls
 * saveIfDirty first. Printing goes through NotePrinter on one QPrinter that lives as long as this
 * object, so page setup carries over between runs. Spell checking works on a copy of the selection
 * and writes it back only when the session reports changes.
 */
#include "leafwise/services/note_services.h"

#include "leafwise/editor/note_editor.h"
#include "leafwise/services/frm_spelling.h"
#include "leafwise/services/note_printer.h"
#include "leafwise/services/print_settings.h"
#include "leafwise/services/spelling_session.h"
#include "leafwise/store/date_text.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/store/rtf_document.h"
#include "leafwise/ui/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>

static void initServicesResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in this free function
    // and called from the constructor.
    Q_INIT_RESOURCE(services);
}

namespace leafwise {

// Parented to the window, so the window's destruction deletes this object.
NoteServices::NoteServices(frmMain &window, LeafwiseSettings &settings) :
    QObject(&window), m_window(window), m_settings(settings),
    m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)),
    m_spellFactory([] { return openSystemSpellChecker(); })
{
    initServicesResources();
    addCommands();
}

NoteServices::~NoteServices() = default;

void NoteServices::addCommands()
{
    QMenu *file = m_window.menuBar()->findChild<QMenu *>(QStringLiteral("mnuFile"));
    // Commands go before Exit; when there is no Exit item, insertAction with a null `before`
    // appends them.
    QAction *before = file ? file->findChild<QAction *>(QStringLiteral("mnuExit")) : nullptr;
    const auto command = [&](const QString &text, const QString &name, void (NoteServices::*run)()) {
        auto *action = new QAction(text, file);
        action->setObjectName(name);
        // Like every command of the window, the note shown is saved first.
        connect(action, &QAction::triggered, this, [this, run] {
            m_window.saveIfDirty();
            (this->*run)();
        });
        if (file)
            file->insertAction(before, action);
        return action;
    };
    command(QStringLiteral("&Print Selected Note"), QStringLiteral("mnuPrintNote"), &NoteServices::printSelectedNote);
    command(QStringLiteral("Print Pre&view"), QStringLiteral("mnuPrintPreview"), &NoteServices::printPreview);
    command(QStringLiteral("Printer Set&up"), QStringLiteral("mnuPrinterSetup"), &NoteServices::printerSetup);
    // The separators split the menu into the print commands, spell check, and Exit.
    if (file)
        file->insertSeparator(before);
    command(QStringLiteral("Spell C&heck"), QStringLiteral("mnuSpellCheck"), &NoteServices::spellCheck);
    if (file)
        file->insertSeparator(before);

    // Tool buttons are added only when the window has a 'LowerBar' toolbar.
    if (auto *bar = m_window.findChild<QToolBar *>(QStringLiteral("LowerBar"))) {
        bar->addSeparator();
        bar->addAction(
            QIcon::fromTheme(QStringLiteral("document-print"), QIcon(QStringLiteral(":/leafwise/print.svg"))),
            QStringLiteral("Print Selected Note"), this, [this] {
                m_window.saveIfDirty();
                printSelectedNote();
            });
        bar->addAction(
            QIcon::fromTheme(QStringLiteral("tools-check-spelling"), QIcon(QStringLiteral(":/leafwise/spell.svg"))),
            QStringLiteral("Spell Check Selected Note"), this, [this] {
                m_window.saveIfDirty();
                spellCheck();
            });
    }
}

bool NoteServices::ask(const QString &text)
{
    return QMessageBox::question(&m_window, frmMain::kWindowTitle, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void NoteServices::inform(const QString &text)
{
    QMessageBox::information(&m_window, frmMain::kWindowTitle, text);
}

void NoteServices::printDocument(const QString &title, const QTextDocument &body)
{
    // The hook runs before margins are applied, so it sees the printer as the previous run or page
    // setup left it.
    if (m_documentHook)
        m_documentHook(*m_printer, title);
    // Settings are read afresh for each document, so a changed setting takes effect on the next
    // print.
    NotePrinter printer(*m_printer, PrintSettings::read(m_settings), m_window.windowTitle());
    printer.setUp();
    printer.print(title, body);
}

void NoteServices::printSelectedNote()
{
    TreeNode *node = m_window.currentNode();
    if (m_window.treeModel().isEmpty() || !node)
        return;
    QTextEdit *editor = m_window.noteText();
    const QTextCursor selection = editor->textCursor();
    const bool selected = selection.hasSelection();
    const QString s = selected ? QStringLiteral(" ***(Selected Text)*** ") : QStringLiteral(" ");
    const QString title = node->text;
    // An empty editor skips only this question; the notes below can still be printed.
    if (!editor->document()->isEmpty() &&
        ask(QStringLiteral("Do you want to print  '") + title + QStringLiteral("' ") + s + QStringLiteral(" ?"))) {
        if (selected) {
            // A selection is copied into its own document with the editor's default font, so only
            // that text is paginated.
            QTextDocument part;
            part.setDefaultFont(editor->document()->defaultFont());
            QTextCursor(&part).insertFragment(selection.selection());
            printDocument(title, part);
        } else {
            printDocument(title, *editor->document());
        }
    }
    if (node->children.empty() ||
        !ask(QStringLiteral("Do you want to print all of the 'non-blank' Notes below '") + title +
             QStringLiteral("' ") + s + QStringLiteral(" ?")))
        return;
    const QList<TreeNode *> branch = m_window.treeModel().branchNodes(node);
    // Index 0 of the branch is skipped; each later node's record is loaded from the store and
    // skipped when there is no store, it cannot be read, or its text is only whitespace.
    for (qsizetype i = 1; i < branch.size(); ++i) {
        NoteRecord record;
        if (!m_window.database().store() ||
            m_window.database().store()->get(RecordKeys::recordKeyOfNode(branch.at(i)->key), record) != StoreResult::Ok)
            continue;
        QTextDocument body;
        body.setDefaultFont(editor->document()->defaultFont());
        readRtf(record.body, body);
        if (body.toPlainText().trimmed().isEmpty())
            continue;
        printDocument(branch.at(i)->text, body);
    }
}

void NoteServices::printPreview()
{
    TreeNode *node = m_window.currentNode();
    if (m_window.treeModel().isEmpty() || !node)
        return;
    QTextEdit *editor = m_window.noteText();
    const QTextCursor selection = editor->textCursor();
    QTextDocument part;
    part.setDefaultFont(editor->document()->defaultFont());
    if (selection.hasSelection())
        QTextCursor(&part).insertFragment(selection.selection());
    // The reference points at `part` or at the editor's document; both outlive the blocking exec
    // below, which the lambda's reference capture relies on.
    const QTextDocument &body = selection.hasSelection() ? part : *editor->document();
    const QString title = node->text;
    NotePrinter setup(*m_printer, PrintSettings::read(m_settings), m_window.windowTitle());
    // Margins are applied before the dialog, so its first rendering already uses them.
    setup.setUp();
    QPrintPreviewDialog preview(m_printer.get(), &m_window);
    preview.setObjectName(QStringLiteral("frmPrintPreview"));
    preview.setWindowTitle(frmMain::kWindowTitle + QStringLiteral(" ... Print Preview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *printer) {
        // Called whenever the dialog needs its pages drawn, with the printer the dialog passes in.
        NotePrinter(*printer, PrintSettings::read(m_settings), m_window.windowTitle()).print(title, body);
    });
    preview.resize(900, 700);
    preview.exec();
}

void NoteServices::printerSetup()
{
    if (m_window.treeModel().isEmpty())
        return;
    QPageSetupDialog dialog(m_printer.get(), &m_window);
    dialog.setObjectName(QStringLiteral("dlgPrinterSetup"));
    dialog.exec(); // the chosen paper and orientation stay with the printer
}

void NoteServices::spellCheck()
{
    QTextEdit *editor = m_window.noteText();
    // Nothing happens without a note tree, a current node or some note text.
    if (m_window.treeModel().isEmpty() || !m_window.currentNode() || editor->document()->isEmpty())
        return;
    QTextCursor cursor = editor->textCursor();
    if (!cursor.hasSelection()) {
        if (!ask(QStringLiteral("You are about to Spellcheck the entire note ... Are You Sure?") + QLatin1Char('\n') +
                 QLatin1Char('\n') + QStringLiteral("NOTE: This requires an installed spelling dictionary.")))
            return;
        // Once the user agrees, the whole note is selected in the editor, so the later write-back
        // replaces all of it.
        cursor.select(QTextCursor::Document);
        editor->setTextCursor(cursor);
    }
    editor->setFocus();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The checker is created under a wait cursor; a missing factory or a null checker gets the
    // 'unable to start' message.
    std::unique_ptr<SpellChecker> checker = m_spellFactory ? m_spellFactory() : nullptr;
    QApplication::restoreOverrideCursor();
    if (!checker) {
        inform(kNoSpellChecker);
        return;
    }
    // The selection is checked as a copy, so a cancelled run with no change
    // leaves the note untouched.
    QTextDocument work;
    work.setDefaultFont(editor->document()->defaultFont());
    QTextCursor(&work).insertFragment(cursor.selection());
    SpellingSession session(work, *checker);
    frmSpelling dialog(session, frmMain::kWindowTitle, &m_window);
    const bool finished = dialog.run();
    // Changes are written back even when the dialog was not run to its end.
    if (session.changes() > 0) {
        const int start = cursor.selectionStart();
        // insertFragment replaces the selected text, and moving the position back to `start` with
        // KeepAnchor reselects exactly the inserted text.
        cursor.insertFragment(QTextDocumentFragment(&work));
        cursor.setPosition(start, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        // Stored the way the editor stores every edit, so it is left clean.
        m_window.editor()->setDirty(true);
        m_window.saveIfDirty();
    }
    if (finished)
        inform(QStringLiteral("The spelling check is complete."));
}

} // namespace leafwise
