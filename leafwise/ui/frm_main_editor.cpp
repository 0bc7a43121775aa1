// The main window's note editor and link commands: showing and saving the
// note text with its links, index value and due date, the Editor and Links
// menus, the editor tool buttons, the link panel, the Run/Open bar, the
// hidden tree and the remembered window geometry.
#include "leafwise/ui/frm_main.h"

#include "leafwise/editor/frm_due_date.h"
#include "leafwise/editor/frm_status.h"
#include "leafwise/editor/note_properties.h"
#include "leafwise/links/link_panel.h"
#include "leafwise/links/link_request.h"
#include "leafwise/links/run_open_bar.h"
#include "leafwise/services/frm_outlook_folders.h"
#include "leafwise/services/mail_store.h"
#include "leafwise/store/date_text.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/store/record_lists.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

namespace leafwise {

namespace {
// Used as the button tooltip whenever the shown note has no index value; showNoteState switches
// back to it when the value is cleared.
const QString kIndexTip = QStringLiteral("Set An Index Value For Selected Note");
const QString kDueTip = QStringLiteral("Set A Due Date For Selected Note");

// A tool picture drawn from a glyph, for the buttons the icon theme has
// no picture for.
QIcon glyph(const QString &text, const QColor &fill, const QColor &ink, int weight = QFont::Bold, bool italic = false,
            bool underline = false)
{
    // Draws on a 40 by 40 transparent pixmap, so only the rounded frame and the text are visible
    // and the toolbar background shows through elsewhere.
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // An invalid fill colour skips the frame and leaves only the bare text on transparency.
    if (fill.isValid()) {
        painter.setPen(QPen(QColor(40, 60, 110), 2));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(2, 2, 36, 36), 6, 6);
    }
    QFont font(QStringLiteral("Sans"));
    // Two-letter captions such as "Ct" get 17 pixels so both letters fit the 40 pixel square;
    // single characters get 26 pixels.
    font.setPixelSize(text.size() > 1 ? 17 : 26);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setUnderline(underline);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

// Uses the desktop icon theme's picture when the theme has one by that name, otherwise the drawn
// glyph passed in.
QIcon themed(const char *name, const QIcon &fallback)
{
    return QIcon::fromTheme(QLatin1String(name), fallback);
}

// Twips from pixels and back, at the screen's resolution.
int twips(int pixels, const QWidget *w)
{
    // Twips are 1440 per inch, so at 96 dpi 100 pixels become 100 * 1440 / 96 = 1500 twips; the
    // max with 1 keeps a zero dpi from dividing by zero.
    return int(std::lround(pixels * 1440.0 / std::max(1, w->logicalDpiX())));
}
int pixels(int twipCount, const QWidget *w)
{
    // The inverse of twips: at 96 dpi, 1500 twips give 1500 * 96 / 1440 = 100 pixels, and 200
    // twips round to 13 pixels.
    return int(std::lround(twipCount * std::max(1, w->logicalDpiX()) / 1440.0));
}
QString twipText(int value)
{
    return QString::number(value);
}

// The narrowest either pane may get, kept in twips so it is converted afresh for each screen's
// resolution.
constexpr int kPaneMinimumTwips = 200;
const QSize kDesignSize(980, 680);
} // namespace

// ---------------------------------------------------------------- building

void frmMain::buildEditorAndLinks(QVBoxLayout *layout, QToolBar *lowerBar)
{
    // The editor's default font comes from the stored settings before any note is loaded, so the
    // first note shown already uses it.
    m_editor->setDefaultFont(DefaultFont::load(m_settings));
    // The null check allows the editor to ask for its menu before buildEditorMenus has created
    // m_editorMenu.
    connect(m_editor, &NoteEditor::editorMenuRequested, this, [this](const QPoint &at) {
        if (m_editorMenu)
            m_editorMenu->popup(at);
    });

    // The panel starts hidden; showLinks decides later whether the loaded note's links are shown.
    m_linkPanel = new LinkPanel(layout->parentWidget());
    m_linkPanel->hide();
    layout->addWidget(m_linkPanel);
    connect(m_linkPanel, &LinkPanel::addRequested, this, [this] { addLink(); });
    connect(m_linkPanel, &LinkPanel::editRequested, this, [this] { editLink(); });
    connect(m_linkPanel, &LinkPanel::activateRequested, this, [this] { activateLink(); });
    connect(m_linkPanel, &LinkPanel::deleteRequested, this, [this] { deleteLink(); });
    connect(m_linkPanel, &LinkPanel::menuRequested, this, [this](const QPoint &at) { m_linksMenu->popup(at); });

    m_runOpen = new RunOpenBar(m_settings, layout->parentWidget());
    // The bar's history is read once here and written back by storeGeometry.
    m_runOpen->loadHistory();
    layout->addWidget(m_runOpen);
    connect(m_runOpen, &RunOpenBar::runRequested, this, &frmMain::runOpen);

    // Adds one button to the lower toolbar. With saveFirst, a changed note is written before the
    // command runs, for commands that leave the text or work on the stored record.
    const auto tool = [this, lowerBar](const QIcon &icon, const QString &tip, const std::function<void()> &run,
                                       bool saveFirst = false) {
        QAction *action = lowerBar->addAction(icon, tip, this, [this, run, saveFirst] {
            if (saveFirst)
                saveIfDirty();
            run();
        });
        action->setToolTip(tip);
        return action;
    };
    const QColor white(Qt::white);
    const QColor blue(70, 120, 210);
    lowerBar->addSeparator();
    // The text editing buttons (cut, copy, paste and the format buttons) pass no saveFirst, so
    // they work on the unsaved text without writing it.
    tool(themed("edit-cut", glyph(QStringLiteral("Ct"), white, Qt::black)), QStringLiteral("Cut Selected Text"),
         [this] { m_editor->cutSelection(); });
    tool(themed("edit-copy", glyph(QStringLiteral("Cp"), white, Qt::black)), QStringLiteral("Copy Selected Text"),
         [this] {
             // Copy is skipped without a selection, so an empty copy does not replace what is on
             // the clipboard.
             if (m_editor->textCursor().hasSelection())
                 m_editor->copy();
         });
    tool(themed("edit-paste", glyph(QStringLiteral("Ps"), white, Qt::black)), QStringLiteral("Paste From Clipboard"),
         [this] { m_editor->pasteIntoNote(); });
    tool(glyph(QStringLiteral("\u2750"), white, Qt::black), QStringLiteral("Copy Entire Note Contents To Clipboard"),
         [this] { m_editor->copyWholeNote(); });
    lowerBar->addSeparator();
    tool(themed("preferences-desktop-font", glyph(QStringLiteral("F"), white, Qt::black, QFont::Normal)),
         QStringLiteral("Specify Font Properties"), [this] { chooseSelectionFont(); });
    tool(themed("format-text-bold", glyph(QStringLiteral("B"), white, Qt::black)), QStringLiteral("Toggle Bold"),
         [this] { m_editor->toggleBold(); });
    tool(themed("format-text-italic", glyph(QStringLiteral("I"), white, Qt::black, QFont::Normal, true)),
         QStringLiteral("Toggle Italic"), [this] { m_editor->toggleItalic(); });
    tool(themed("format-text-underline", glyph(QStringLiteral("U"), white, Qt::black, QFont::Normal, false, true)),
         QStringLiteral("Toggle Underline"), [this] { m_editor->toggleUnderline(); });
    tool(glyph(QStringLiteral("A"), white, Qt::red), QStringLiteral("Choose Font Color"),
         [this] { chooseSelectionColor(); });
    tool(glyph(QStringLiteral("Aa"), white, Qt::darkGray, QFont::Normal),
         QStringLiteral("Return To Default Font Properties"), [this] { m_editor->applyDefaultFont(); });
    tool(glyph(QStringLiteral("@"), white, Qt::black), QStringLiteral("Date & Time Stamp "),
         [this] { m_editor->stampDateTime(); });
    lowerBar->addSeparator();
    // The index and due date buttons save first, because their dialogs read and write the stored
    // record.
    m_indexAction = tool(
        glyph(QStringLiteral("#"), white, Qt::black), kIndexTip, [this] { setIndexValue(); }, true);
    m_indexAction->setObjectName(QStringLiteral("IndexValueButton"));
    // Both pictures are kept on the action so showNoteState can swap between the white one (no
    // value) and the blue one (value set) without drawing again.
    m_indexAction->setProperty("whitePicture", glyph(QStringLiteral("#"), white, Qt::black));
    m_indexAction->setProperty("bluePicture", glyph(QStringLiteral("#"), blue, Qt::white));
    m_dueAction = tool(
        glyph(QStringLiteral("D"), white, Qt::black), kDueTip, [this] { setDueDate(); }, true);
    m_dueAction->setObjectName(QStringLiteral("DueDateButton"));
    m_dueAction->setProperty("whitePicture", glyph(QStringLiteral("D"), white, Qt::black));
    m_dueAction->setProperty("bluePicture", glyph(QStringLiteral("D"), blue, Qt::white));
    lowerBar->addSeparator();
    tool(
        themed("insert-link", glyph(QStringLiteral("L+"), white, Qt::black)),
        QStringLiteral("Link A Resource to The Selected Note"), [this] { addLink(); }, true);
    // The panel toggle button is kept in m_linksPanelAction; the tree toggle beside it is not
    // kept.
    m_linksPanelAction = tool(
        glyph(QStringLiteral("L"), white, Qt::black), QStringLiteral("Toggle Links Panel Visibility"),
        [this] { toggleLinksPanel(); }, true);
    tool(
        glyph(QStringLiteral("T"), white, Qt::black), QStringLiteral("Toggle Tree Panel Visibility"),
        [this] { toggleTreePanel(); }, true);
    // Saves only when the editor reports changes; with no changes the button does nothing.
    tool(themed("document-save", glyph(QStringLiteral("S"), white, Qt::black)),
         QStringLiteral("Save Note Information Immediately"), [this] { saveIfDirty(); });
}

void frmMain::addNoteMenuLinkCommands(QMenu *noteMenu)
{
    // Adds a submenu to the note menu passed in, so the caller decides where these link entries
    // appear.
    QMenu *linkMenu = noteMenu->addMenu(QStringLiteral("&Link A Resource To The Selected Note"));
    addCommand(
        linkMenu, QStringLiteral("Create A &New Link"), {},
        [this] {
            // The panel is shown before the dialog so the new link appears in a visible list
            // afterwards.
            showLinks(true);
            addLink();
        },
        QStringLiteral("mnuNewLink"));
    addCommand(
        linkMenu, QStringLiteral("&Paste A Previously Copied Link"), {}, [this] { pasteLink(); },
        QStringLiteral("mnuPasteLink"));
    noteMenu->addSeparator();
    addCommand(
        noteMenu, QStringLiteral("Set An &Index Value For The Selected Note"), {}, [this] { setIndexValue(); },
        QStringLiteral("mnuIndexValue"));
    addCommand(
        noteMenu, QStringLiteral("Set A &Due Date For The Selected Note"), {}, [this] { setDueDate(); },
        QStringLiteral("mnuDueDate"));
    noteMenu->addSeparator();
}

void frmMain::buildEditorMenus()
{
    // Editing commands act on the text and never save first; the ones that
    // leave the text (links, the panels) do.
    const auto command = [this](QMenu *menu, const QString &text, const QKeySequence &shortcut,
                                const std::function<void()> &run, const char *name) {
        // Binds each menu entry to this window. A non-empty shortcut is given window context so it
        // works wherever the focus is inside the main window.
        QAction *action = menu->addAction(text, this, run);
        action->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty()) {
            action->setShortcut(shortcut);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        return action;
    };
    // Wraps a command so a changed note is written before it runs; only the two panel toggles
    // below use it.
    const auto saving = [this](const std::function<void()> &run) {
        return [this, run] {
            saveIfDirty();
            run();
        };
    };
    m_editorMenu = new QMenu(QStringLiteral("&Editor"), this);
    m_editorMenu->setObjectName(QStringLiteral("mnuEditor"));
    menuBar()->addMenu(m_editorMenu);
    command(
        m_editorMenu, QStringLiteral("Cu&t"), {}, [this] { m_editor->cutSelection(); }, "mnuCut");
    command(
        m_editorMenu, QStringLiteral("&Copy"), {},
        [this] {
            if (m_editor->textCursor().hasSelection())
                m_editor->copy();
        },
        "mnuCopy");
    command(
        m_editorMenu, QStringLiteral("&Paste"), {}, [this] { m_editor->pasteIntoNote(); }, "mnuPaste");
    m_editorMenu->addSeparator();
    command(
        m_editorMenu, QStringLiteral("Select &All"), {},
        [this] {
            // Focus is moved to the editor first, so the selection is shown even when the command
            // came from the menu bar.
            m_editor->setFocus();
            m_editor->selectAll();
        },
        "mnuSelectAll");
    m_editorMenu->addSeparator();
    command(
        m_editorMenu, QStringLiteral("&Link to the Resource Whose URL Is Shown By The Selected Text"), {},
        [this] { openSelectedText(); }, "mnuOpenSelectedText");
    command(
        m_editorMenu, QStringLiteral("Start The &Creation Of A Link Using The Selected Text As The Description"), {},
        [this] {
            // Without a selection this entry does nothing, although addLink would also accept an
            // empty proposal.
            if (m_editor->textCursor().hasSelection())
                addLink(true);
        },
        "mnuLinkFromSelection");
    m_editorMenu->addSeparator();
    QMenu *special = m_editorMenu->addMenu(QStringLiteral("&Special Facilities"));
    command(
        special, QStringLiteral("Set C&olor for Selection"), {}, [this] { chooseSelectionColor(); }, "mnuColor");
    command(
        special, QStringLiteral("Set All Font &Properties for Selection"), {}, [this] { chooseSelectionFont(); },
        "mnuFont");
    special->addSeparator();
    command(
        special, QStringLiteral("&Return To Default Font Properties"), {}, [this] { m_editor->applyDefaultFont(); },
        "mnuDefaultFont");
    special->addSeparator();
    command(
        special, QStringLiteral("Set De&fault Font Properties"), {}, [this] { chooseDefaultFont(); },
        "mnuSetDefaultFont");
    special->addSeparator();
    command(
        special, QStringLiteral("Save Your Information &Immediately"), QKeySequence(Qt::CTRL | Qt::Key_S),
        [this] { saveIfDirty(); }, "mnuSaveNow");
    command(
        special, QStringLiteral("&Eliminate Changes Since Last Save"), QKeySequence(Qt::CTRL | Qt::Key_E),
        [this] { eliminateChanges(); }, "mnuEliminate");
    special->addSeparator();
    command(special, QStringLiteral("Toggle &Links Panel Visibility"), {}, saving([this] { toggleLinksPanel(); }),
            "mnuToggleLinks");
    command(special, QStringLiteral("Toggle &Tree Panel Visibility"), {}, saving([this] { toggleTreePanel(); }),
            "mnuToggleTree");
    // Bold, italic and underline by their usual keys while the note text has
    // the focus, as in any rich-text editor; they have no menu entry (an
    // action hidden in a menu would not answer its key).
    const struct {
        // Each entry pairs a standard key with the NoteEditor method it calls.
        QKeySequence::StandardKey key;
        void (NoteEditor::*toggle)();
        const char *name;
    } formatKeys[] = {{QKeySequence::Bold, &NoteEditor::toggleBold, "mnuBold"},
                      {QKeySequence::Italic, &NoteEditor::toggleItalic, "mnuItalic"},
                      {QKeySequence::Underline, &NoteEditor::toggleUnderline, "mnuUnderline"}};
    for (const auto &format : formatKeys) {
        // Each action is owned by the editor and added to it with widget context, so the key works
        // only while the editor itself has the focus, and the tree and other widgets keep those
        // keys.
        auto *action = new QAction(m_editor);
        action->setObjectName(QLatin1String(format.name));
        action->setShortcut(format.key);
        action->setShortcutContext(Qt::WidgetShortcut);
        // A pointer to member lets one loop connect all three toggles straight to the editor.
        connect(action, &QAction::triggered, m_editor, format.toggle);
        m_editor->addAction(action);
    }

    m_linksMenu = new QMenu(QStringLiteral("&Links"), this);
    m_linksMenu->setObjectName(QStringLiteral("mnuLinks"));
    menuBar()->addMenu(m_linksMenu);
    command(
        m_linksMenu, QStringLiteral("Acti&vate"), QKeySequence(Qt::CTRL | Qt::Key_A), [this] { activateLink(); },
        "mnuLinkActivate");
    m_linksMenu->addSeparator();
    command(
        m_linksMenu, QStringLiteral("&Add"), {}, [this] { addLink(); }, "mnuLinkAdd");
    command(
        m_linksMenu, QStringLiteral("&Edit"), {}, [this] { editLink(); }, "mnuLinkEdit");
    command(
        m_linksMenu, QStringLiteral("&Delete"), {}, [this] { deleteLink(); }, "mnuLinkDelete");
    m_linksMenu->addSeparator();
    command(
        m_linksMenu, QStringLiteral("&Copy"), {}, [this] { copyLink(); }, "mnuLinkCopy");
    // The Links menu starts hidden; showLinks shows it together with the link panel and hides it
    // again with the panel.
    m_linksMenu->menuAction()->setVisible(false);
}

// ---------------------------------------------------------------- the note shown

TreeNode *frmMain::loadedNode() const
{
    // An empty key means no note is loaded and skips the lookup; otherwise the result is whatever
    // the model finds for the key, which may be null if the node has left the tree.
    return m_currentKey.isEmpty() ? nullptr : m_model.find(m_currentKey);
}

void frmMain::showNote(bool found)
{
    // Reads the record the database already holds in memory, so the caller must have fetched it
    // first, as eliminateChanges does.
    const NoteRecord &record = m_db.record();
    if (found) {
        m_editor->loadBody(record.body);
        m_indexValue = record.indexValue;
        m_dueDate = record.dueDate;
        m_linkPanel->setLinks(decodeLinkBlob(record.links));
        // The panel opens only when the stored links blob is non-empty, so notes without links
        // keep the editor at full height.
        showLinks(!record.links.isEmpty());
    } else {
        // With no record found, every field is cleared so nothing from the previous note stays
        // visible or is saved under this note's key.
        m_editor->clearBody();
        m_indexValue.clear();
        m_dueDate.clear();
        m_linkPanel->setLinks({});
        showLinks(false);
    }
    // Runs for both branches, so the index and due date buttons always show the values just set.
    showNoteState();
}

void frmMain::showNoteState()
{
    const auto state = [](QAction *action, const QString &value, const QString &emptyTip, const QString &valueTip) {
        // Relies on buildEditorAndLinks having stored both pictures on the action. For example, a
        // due date of "12/01" turns the button blue with the tip "Edit Current Due Date: 12/01".
        action->setIcon(action->property(value.isEmpty() ? "whitePicture" : "bluePicture").value<QIcon>());
        action->setToolTip(value.isEmpty() ? emptyTip : valueTip + value);
        // "hasValue" mirrors whether the value is set, so it can be checked without parsing the
        // tooltip.
        action->setProperty("hasValue", !value.isEmpty());
    };
    state(m_indexAction, m_indexValue, kIndexTip, QStringLiteral("Edit Current Index: "));
    state(m_dueAction, m_dueDate, kDueTip, QStringLiteral("Edit Current Due Date: "));
}

void frmMain::saveIfDirty()
{
    // m_editor is checked because commands may call this before the editor exists.
    if (m_editor && m_editor->isDirty())
        saveRecord();
}

void frmMain::saveRecord()
{
    TreeNode *node = loadedNode();
    // With no loaded node, or a closed or read-only database, the change flag is cleared without
    // writing. The edits are dropped and saveIfDirty does not ask again.
    if (!node || !m_db.isOpen() || m_db.isReadOnly()) {
        m_editor->setDirty(false);
        return;
    }
    // The flag is cleared before the write, so a failing put does not leave the note marked as
    // changed.
    m_editor->setDirty(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString key = RecordKeys::recordKeyOfNode(node->key);
    // Read afresh: the fields this save does not own (index value, due
    // date, creation) keep what is stored, whatever the buffer held since.
    NoteRecord record;
    // A missing record becomes a new one. Ordinary notes get the section key as kind tag and a
    // creation time; the root gets neither.
    if (m_db.store()->get(key, record) != StoreResult::Ok) {
        record = NoteRecord();
        if (!node->isRoot()) {
            record.kindTag = m_sectionKey;
            record.createdOn = dateSerialText(QDateTime::currentDateTime());
        }
    }
    // The title is taken from the tree node, so a renamed node renames its record on the next
    // save.
    record.title = node->text;
    record.body = m_editor->body();
    QString error;
    const std::optional<QString> links = encodeLinkBlob(m_linkPanel->links(), &error);
    // If encoding fails, the record keeps the links already stored and the user is told after the
    // cursor is restored. The body and title are saved anyway.
    if (links)
        record.links = *links;
    record.modifiedOn = dateSerialText(QDateTime::currentDateTime());
    m_db.put(key, record);
    // The in-memory copy is replaced with what was written, so later reads of m_db.record() match
    // the store.
    m_db.record() = record;
    QApplication::restoreOverrideCursor();
    if (!links)
        inform(QStringLiteral("The links of this note could not be stored ... ") + error);
}

void frmMain::eliminateChanges()
{
    // Clearing the flag first means showNote's reload does not start a save of the text being
    // thrown away.
    m_editor->setDirty(false);
    if (TreeNode *node = loadedNode()) {
        // The buffered record is dropped so get reads the stored version instead of returning the
        // cached one.
        m_db.clearRecordInMemory();
        // Reloads from the store. When nothing is found, showNote clears the editor.
        showNote(m_db.get(RecordKeys::recordKeyOfNode(node->key)) == NoteDatabase::kFound);
    }
}

// ---------------------------------------------------------------- index value and due date

void frmMain::setIndexValue()
{
    TreeNode *node = loadedNode();
    // An empty tree, no loaded note or a closed database make the command do nothing.
    if (!node || m_model.isEmpty() || !m_db.isOpen())
        return;
    // The note is written first, because this method later reads the stored record and puts it
    // back with only the index value changed.
    saveIfDirty();
    NoteRecord list;
    QStringList values;
    // The list of known index values lives in the title of a separate record. When that record is
    // missing, the dialog starts with an empty list.
    if (m_db.store()->get(RecordKeys::kStatusValues, list) == StoreResult::Ok)
        values = decodeIndexValueList(list.title);
    frmStatus dialog(windowTitle(), values, m_indexValue, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString value = dialog.value();
    QString error;
    const std::optional<QString> encoded = encodeIndexValueList(dialog.values(), &error);
    // An unencodable list stops the command before anything is written, so neither the list nor
    // the note's value changes.
    if (!encoded) {
        inform(error);
        return;
    }
    // The whole list from the dialog is written back, including values the user added or removed,
    // before the note's own value is stored.
    NoteRecord statusRecord;
    statusRecord.kindTag = RecordKeys::kKindStatus;
    statusRecord.title = *encoded;
    m_db.put(RecordKeys::kStatusValues, statusRecord);

    const QString key = RecordKeys::recordKeyOfNode(node->key);
    NoteRecord record;
    // When the note has no stored record yet, a new one carrying only the node's title and the
    // value is written.
    if (m_db.store()->get(key, record) != StoreResult::Ok)
        record.title = node->text;
    record.indexValue = value;
    m_db.put(key, record);
    // Comes after both puts, so anything it reads from the store already sees the new value.
    selectNode(node);
}

void frmMain::setDueDate()
{
    TreeNode *node = loadedNode();
    // Same guards as setIndexValue: no loaded note, an empty tree or a closed database end the
    // command.
    if (!node || m_model.isEmpty() || !m_db.isOpen())
        return;
    saveIfDirty();
    frmDueDate dialog(node->text, m_dueDate, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A text that dueDateToStore rejects ends the command without a message and without writing.
    const std::optional<QString> due = dueDateToStore(dialog.text());
    if (!due)
        return;
    const QString key = RecordKeys::recordKeyOfNode(node->key);
    NoteRecord record;
    // As in setIndexValue, the stored record is read afresh so only the due date changes; a
    // missing record starts from the node's title.
    if (m_db.store()->get(key, record) != StoreResult::Ok)
        record.title = node->text;
    record.dueDate = *due;
    m_db.put(key, record);
    selectNode(node);
}

QString frmMain::notePropertiesMessage()
{
    TreeNode *node = loadedNode();
    if (!node)
        return {};
    NoteRecord record;
    // The result of get is ignored, so a missing record yields a default NoteRecord and the
    // properties of an empty note.
    m_db.store()->get(RecordKeys::recordKeyOfNode(node->key), record);
    // The sort flag comes from the node and the link count from the panel; the count passed is one
    // less than the branch's node count.
    return notePropertiesText(node->text, record, node->sorted, m_model.branchNodes(node).size() - 1,
                              m_linkPanel->count(), record.body.size());
}

void frmMain::showNoteProperties()
{
    // Saving first makes the stored body length and dates the ones reported.
    saveIfDirty();
    const QString text = notePropertiesMessage();
    // An empty message means no note is loaded, and then nothing is shown.
    if (!text.isEmpty())
        inform(text);
}

// ---------------------------------------------------------------- fonts

void frmMain::chooseSelectionColor()
{
    // The dialog starts at black rather than the selection's colour; cancelling returns an invalid
    // colour and changes nothing.
    const QColor color = QColorDialog::getColor(Qt::black, this);
    if (!color.isValid())
        return;
    m_editor->setSelectionColor(color);
    m_editor->setFocus();
}

void frmMain::chooseSelectionFont()
{
    QColor color;
    // The editor also reports the selection's colour, which is passed back unchanged with the
    // chosen font.
    const QFont start = m_editor->selectionFont(&color);
    bool ok = false;
    // Only scalable fonts are offered, and nothing changes when the dialog is cancelled.
    const QFont font = QFontDialog::getFont(&ok, start, this, QStringLiteral("Set All Desired Font Properties."),
                                            QFontDialog::ScalableFonts);
    if (!ok)
        return;
    m_editor->setSelectionFont(font, color);
    m_editor->setFocus();
}

void frmMain::chooseDefaultFont()
{
    DefaultFont stored = DefaultFont::load(m_settings);
    // The starting font carries only name, size, bold and italic; strike-through and underline are
    // not preset, although the choice is stored for them below.
    QFont start(stored.name, stored.size);
    start.setBold(stored.bold);
    start.setItalic(stored.italic);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, start, this, QStringLiteral("Set All Desired Font Properties."),
                                            QFontDialog::ScalableFonts);
    if (!ok)
        return;
    stored.name = font.family();
    // pointSize is -1 for a pixel-sized font, and then the stored size is kept, so the size is
    // never saved as non-positive.
    stored.size = font.pointSize() > 0 ? font.pointSize() : stored.size;
    stored.bold = font.bold();
    stored.italic = font.italic();
    stored.strikeThrough = font.strikeOut();
    stored.underline = font.underline();
    stored.store(m_settings);
    // The new default is stored, handed to the editor and applied at once to the current text.
    m_editor->setDefaultFont(stored);
    m_editor->applyDefaultFont();
}

// ---------------------------------------------------------------- links

void frmMain::showLinks(bool visible)
{
    // During start-up the panel and the Links menu stay hidden whatever the caller asks, and are
    // not shown later by this call.
    if (m_startingUp)
        visible = false;
    m_linkPanel->setVisible(visible);
    // The Links menu follows the panel, so its commands are offered only while the links are
    // visible.
    m_linksMenu->menuAction()->setVisible(visible);
}

void frmMain::toggleLinksPanel()
{
    // A hidden panel is shown and a visible one hidden. m_startingUp can still keep it hidden.
    showLinks(m_linkPanel->isHidden());
}

void frmMain::addLinksAndSave(const QList<LinkEntry> &links, bool reload, int picture)
{
    // Every link gets the same picture; -1 is the value used when the caller gives none.
    for (const LinkEntry &link : links)
        m_linkPanel->addLink(link, picture);
    // The note is marked changed only when something was added, so an empty list leads to a write
    // only if the note was already changed.
    if (!links.isEmpty())
        m_editor->setDirty(true);
    saveIfDirty();
    // With reload the record is read back from the store and shown again, which also decides the
    // panel from the stored links. Otherwise the panel is just opened to show the new links.
    if (reload)
        eliminateChanges();
    else if (!links.isEmpty())
        showLinks(true);
}

void frmMain::addLink(bool selectionAsDescription)
{
    // Links belong to a record, so without a loaded node or with an empty tree nothing is offered.
    if (m_model.isEmpty() || !loadedNode())
        return;
    saveIfDirty();
    // The trimmed selection is proposed as the description; without a selection the proposal is
    // empty.
    const QString proposed = m_editor->textCursor().hasSelection() || selectionAsDescription
        ? m_editor->textCursor().selectedText().trimmed()
        : QString();
    frmLink dialog(m_settings, proposed, QString(), this);
    dialog.setMailFolders(mailFolders());
    if (m_linkFiles)
        dialog.setFilesChooser(m_linkFiles);
    // The dialog's result code is not checked; the request alone decides what is added, and a
    // cancelled dialog is expected to yield no links.
    dialog.exec();
    const LinkRequest request = dialog.request();
    bool reload = false;
    const QList<LinkEntry> links = request.linksToAdd(&reload);
    // A plain value that holds both ';' and a tab, but no NUL, and comes with no folder, all-files
    // or parameters choice, gets picture 14 for its links; every other request passes -1.
    const bool severalMailItems = !request.allFiles && !request.folder && request.parameters.isEmpty() &&
        !request.value.contains(QChar(0)) && request.value.contains(QLatin1Char(';')) &&
        request.value.contains(QLatin1Char('\t'));
    addLinksAndSave(links, reload, severalMailItems ? 14 : -1);
}

frmOutlookFolders *frmMain::mailFolders()
{
    // Made once on first need and owned by the window through its Qt parent, so every link dialog
    // shares one browser.
    if (!m_mailFolders)
        m_mailFolders = new frmOutlookFolders(m_settings, this);
    return m_mailFolders;
}

void frmMain::editLink()
{
    const int row = m_linkPanel->selectedRow();
    // Without a selected row there is nothing to edit, and the note is not saved.
    if (row < 0)
        return;
    saveIfDirty();
    const LinkEntry link = m_linkPanel->linkAt(row);
    frmLink dialog(m_settings, link.description, link.value, this);
    dialog.setMailFolders(mailFolders());
    if (m_linkFiles)
        dialog.setFilesChooser(m_linkFiles);
    dialog.exec();
    const LinkRequest request = dialog.request();
    // An empty value counts as cancelling the dialog and leaves the link unchanged.
    if (request.value.isEmpty())
        return;
    // Only description and value are taken from the request; the replaced row is then written
    // through the normal save path.
    m_linkPanel->setLinkAt(row, {request.description, request.value});
    m_editor->setDirty(true);
    saveIfDirty();
}

void frmMain::deleteLink()
{
    const int row = m_linkPanel->selectedRow();
    if (row < 0)
        return;
    saveIfDirty();
    const LinkEntry link = m_linkPanel->linkAt(row);
    // Saying no leaves the note saved but otherwise unchanged.
    if (!ask(QStringLiteral("Delete the link ... ") + link.description + QStringLiteral(" ... ??")))
        return;
    m_linkPanel->removeRow(row);
    m_editor->setDirty(true);
    saveIfDirty();
    // The reload rebuilds the panel from the stored links, so it shows exactly what was written.
    eliminateChanges();
}

void frmMain::copyLink()
{
    const int row = m_linkPanel->selectedRow();
    // Holds a copy of the entry, so later edits or deletion of the row do not change what
    // pasteLink inserts, even in another note.
    if (row >= 0)
        m_copiedLink = m_linkPanel->linkAt(row);
}

void frmMain::pasteLink()
{
    if (!loadedNode())
        return;
    // Nothing has been copied yet in this session, so the user is told and no save happens.
    if (!m_copiedLink) {
        inform(QStringLiteral("You must first copy an existing Link."));
        return;
    }
    m_linkPanel->addLink(*m_copiedLink);
    m_editor->setDirty(true);
    saveIfDirty();
    eliminateChanges();
    // After the reload, the last row of the list is selected.
    m_linkPanel->selectRow(m_linkPanel->count() - 1);
}

void frmMain::activateLink()
{
    const int row = m_linkPanel->selectedRow();
    if (row < 0)
        return;
    // Saving first stores any unsaved change to the links before the target is launched.
    saveIfDirty();
    launchLink(m_linkPanel->linkAt(row).value);
}

void frmMain::launchLink(const QString &value)
{
    // Failures come back as a message that is shown to the user; an empty message means nothing
    // needs saying.
    const QString message = LinkLauncher::message(LinkLauncher::launch(value, MailStore::configuredRoot(m_settings)));
    if (!message.isEmpty())
        inform(message);
}

void frmMain::runOpen(const QString &text)
{
    // The note is saved even when the text is empty and nothing is launched.
    saveIfDirty();
    if (text.isEmpty())
        return;
    // The typed text is converted by runOpenLaunchText before it goes through the same launch path
    // as a stored link.
    launchLink(runOpenLaunchText(text));
}

void frmMain::openSelectedText()
{
    // Only the selection is used; with no selection nothing is saved or launched.
    const QString text = m_editor->textCursor().selectedText().trimmed();
    if (text.isEmpty())
        return;
    saveIfDirty();
    launchLink(text);
}

// ---------------------------------------------------------------- tree pane and geometry

void frmMain::toggleTreePanel()
{
    const QString &main = LeafwiseSettings::kMain;
    if (m_tree->isVisible()) {
        const QList<int> sizes = m_splitter->sizes();
        // The pane positions and widths are written in twips before hiding, so showing again
        // restores the split even on a screen with another resolution.
        m_settings.setValue(main, QStringLiteral("TreeLeft"), twipText(twips(m_tree->x(), this)));
        m_settings.setValue(main, QStringLiteral("TreeWidth"), twipText(twips(sizes.value(0), this)));
        m_settings.setValue(main, QStringLiteral("EditorLeft"), twipText(twips(m_editor->x(), this)));
        m_settings.setValue(main, QStringLiteral("EditorWidth"), twipText(twips(sizes.value(1), this)));
        m_settings.setValue(main, QStringLiteral("SplitterLeft"), twipText(twips(sizes.value(0), this)));
        m_tree->hide();
    } else {
        m_tree->show();
        const int tree = pixels(m_settings.value(main, QStringLiteral("TreeWidth")).toInt(), this);
        const int editor = pixels(m_settings.value(main, QStringLiteral("EditorWidth")).toInt(), this);
        // A missing setting reads as 0, and the splitter is then left as it is rather than given a
        // zero-width pane.
        if (tree > 0 && editor > 0)
            m_splitter->setSizes({tree, editor});
    }
}

void frmMain::storeFrame()
{
    const QString &main = LeafwiseSettings::kMain;
    const QRect frame = geometry();
    // Each edge of the frame is stored as twips text, for example a left of 96 pixels at 96 dpi is
    // stored as "1440".
    const auto store = [this, &main](const char *name, int value) {
        m_settings.setValue(main, QLatin1String(name), twipText(twips(value, this)));
    };
    store("ScreenLeft", frame.x());
    store("ScreenTop", frame.y());
    store("ScreenWidth", frame.width());
    store("ScreenHeight", frame.height());
}

void frmMain::storeGeometry()
{
    m_runOpen->saveHistory();
    // A minimized, maximized or full-screen window would store a frame that is not the user's
    // normal size, so only the run-open history is saved then.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    storeFrame();
    const QString &main = LeafwiseSettings::kMain;
    const auto store = [this, &main](const char *name, int value) {
        m_settings.setValue(main, QLatin1String(name), twipText(twips(value, this)));
    };
    // While the tree is hidden its sizes are not overwritten, and the values toggleTreePanel saved
    // before hiding stay.
    if (m_tree->isVisible()) {
        const QList<int> sizes = m_splitter->sizes();
        store("TreeLeft", m_tree->x());
        store("TreeWidth", sizes.value(0));
        store("SplitterLeft", sizes.value(0));
        store("EditorLeft", m_editor->x());
        store("EditorWidth", sizes.value(1));
    }
}

void frmMain::restoreGeometrySettings()
{
    const QString &main = LeafwiseSettings::kMain;
    const auto read = [this, &main](const char *name) {
        // A missing value reads as "0" and thus as 0 pixels, which the checks below take as not
        // stored.
        return pixels(m_settings.value(main, QLatin1String(name), QStringLiteral("0")).toInt(), this);
    };
    const int width = read("ScreenWidth");
    const int height = read("ScreenHeight");
    if (width > 0 && height > 0)
        resize(QSize(width, height).expandedTo(minimumSize()));
    const QString left = m_settings.value(main, QStringLiteral("ScreenLeft"), QStringLiteral("0"));
    const QString top = m_settings.value(main, QStringLiteral("ScreenTop"), QStringLiteral("0"));
    // The stored position is used only when both values are stored and non-zero; otherwise the
    // window is centred on the primary screen's available area, so a saved left or top of exactly
    // 0 also centres it.
    if (left != QLatin1String("0") && top != QLatin1String("0")) {
        move(read("ScreenLeft"), read("ScreenTop"));
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect centred(QPoint(), size());
        centred.moveCenter(screen->availableGeometry().center());
        move(centred.topLeft());
    }
    // The widths are applied only when EditorWidth exists and both read as positive.
    if (m_settings.contains(main, QStringLiteral("EditorWidth"))) {
        const int tree = read("TreeWidth");
        const int editor = read("EditorWidth");
        if (tree > 0 && editor > 0)
            m_splitter->setSizes({tree, editor});
    }
}

QSize frmMain::designSize() const
{
    const QScreen *shown = screen();
    // The design size is cut to what the screen can hold: on an available area of 1280 by 600 it
    // becomes 980 by 600. Without a screen the full 980 by 680 is returned.
    return shown ? kDesignSize.boundedTo(shown->availableGeometry().size()) : kDesignSize;
}

void frmMain::applyPaneMinimum()
{
    // At 96 dpi 200 twips round to 13 pixels, and at 192 dpi to 27, so the minimum covers the same
    // physical width on each screen.
    const int least = pixels(kPaneMinimumTwips, this);
    m_tree->setMinimumWidth(least);
    m_editor->setMinimumWidth(least);
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // windowHandle exists only once the window is shown, so the connection is made here, and the
    // flag makes sure it is made only once across repeated shows.
    if (!m_followsScreen && windowHandle()) {
        // Another screen may have another resolution: the same twips are
        // other pixels there.
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { applyPaneMinimum(); });
        m_followsScreen = true;
    }
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const QSize least = minimumSize();
    const QSize now = event->size();
    const QSize before = event->oldSize();
    // Only a shrink that reaches the minimum counts. With a minimum of 980 by 680, going from 1000
    // to 975 wide qualifies, but going from 1000 to 990 does not. The first resize has no valid
    // old size and is ignored.
    const bool toFloor = before.isValid() &&
        ((now.width() < before.width() && now.width() <= least.width()) ||
         (now.height() < before.height() && now.height() <= least.height()));
    // A minimized window's size is never forced or stored.
    if (!toFloor || isMinimized())
        return;
    // Shrunk to or below the design size (a window manager may ignore the
    // size hints): held there, and where it stands is remembered.
    if (now.width() < least.width() || now.height() < least.height())
        resize(now.expandedTo(least));
    // The frame is stored right away, so the size held at the minimum is what the next start
    // restores.
    storeFrame();
}

} // namespace leafwise
