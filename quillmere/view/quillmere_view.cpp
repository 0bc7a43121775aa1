/*
 * Shows an outline document in a QTreeView and turns keys, mouse clicks, menus, drags, clipboard
 * actions and find/replace into outline commands. Most commands follow one pattern: record()
 * stores an undo step with the selection as visible row numbers, endTitleEdit() commits any open
 * title editor, OutlineCommands or the document changes the items, then rebuild() or refreshRows()
 * updates the display and changed() marks the document modified and emits commandStateChanged. The
 * expanded state lives in the items and is copied back into the view by restoreExpansion() after
 * every model reset. Drags move the topmost selected items inside this view only, tracked in
 * m_dragged and m_dragStart.
 */
#include "quillmere/view/quillmere_view.h"

#include "quillmere/app/quillmere_document.h"
#include "quillmere/model/outline.h"
#include "platform/core/text_codec.h"
#include "quillmere/view/edit_dialogs.h"
#include "quillmere/view/item_details.h"
#include "quillmere/view/item_details_dialog.h"
#include "quillmere/view/item_images.h"
#include "quillmere/view/outline_clip.h"
#include "quillmere/view/outline_delegate.h"
#include "quillmere/view/outline_model.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>

#include <algorithm>
#include <unordered_set>

namespace quillmere {

namespace {
// Height in pixels of the band at a row's top and bottom edges where a drop goes before or after
// the row rather than into it.
constexpr int DropEdge = 4;
// Title of the warning boxes that paste() shows.
const QString Caption = QStringLiteral("Quillmere Professional");
}

// The model and the delegate are children of this view, and the delegate reads the same
// TreeSettings object as the outline.
CQuillmereView::CQuillmereView(CQuillmereDoc *doc, QWidget *parent) :
    QTreeView(parent), m_doc(doc), m_model(new OutlineModel(doc->outline(), this)),
    m_delegate(new OutlineDelegate(doc->outline().settings(), this))
{
    setObjectName(QStringLiteral("CQuillmereView"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Titles are edited only by clicking an already selected row or by the platform edit key;
    // Enter is taken by keyPressEvent for new items.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setUniformRowHeights(false);
    setAllColumnsShowFocus(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    // Qt's own drop indicator is off; paintEvent draws the marker from m_dropMode instead.
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::InternalMove);
    // -1 turns off Qt's own expand-while-dragging; m_expandTimer does this job with its own delay.
    setAutoExpandDelay(-1);
    // Tab and Shift+Tab are the indent commands, not focus moves.
    setTabKeyNavigation(true);
    // A double click opens the details dialog, so it must not also toggle the branch.
    setExpandsOnDoubleClick(false);
    setAnimated(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(OutlineModel::TitleColumn, QHeaderView::Stretch);
    header()->setSectionsMovable(false);
    // The title stretches, the note column is fixed at 60 pixels and the date column starts at 180
    // but stays resizable; the lambda reruns after a model reset or column insertion so new
    // sections get the same sizes.
    auto sizeColumns = [this] {
        header()->setSectionResizeMode(OutlineModel::TitleColumn, QHeaderView::Stretch);
        if (m_model->columnCount() > OutlineModel::NoteColumn) {
            header()->setSectionResizeMode(OutlineModel::NoteColumn, QHeaderView::Fixed);
            header()->resizeSection(OutlineModel::NoteColumn, 60);
        }
        if (m_model->columnCount() > OutlineModel::DueDateColumn) {
            header()->setSectionResizeMode(OutlineModel::DueDateColumn, QHeaderView::Interactive);
            header()->resizeSection(OutlineModel::DueDateColumn, 180);
        }
    };
    sizeColumns();
    connect(m_model, &QAbstractItemModel::modelReset, this, sizeColumns);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, sizeColumns);

    // Items keep their own expanded flag so expansion survives rebuild(); these two handlers keep
    // that flag in step with clicks on the tree.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (CQMTreeItem *item = m_model->item(index))
            item->setExpanded(true);
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (CQMTreeItem *item = m_model->item(index))
            item->setExpanded(false);
    });
    connect(m_model, &OutlineModel::titleEdited, this, [this](CQMTreeItem *) { changed(); });
    // An undo step is stored as soon as the editor opens, before any typed text reaches the item.
    connect(m_delegate, &OutlineDelegate::editingStarted, this, [this](const QModelIndex &) {
        record(QStringLiteral("Change Title"));
        emit commandStateChanged();
    });
    connect(m_delegate, &OutlineDelegate::titleTooLong, this, [] { QApplication::beep(); });
    connect(m_delegate, &OutlineDelegate::editorKey, this, [this](OutlineDelegate::EditorKey key) {
        // The editor is closed by the command; let its key event end first.
        QMetaObject::invokeMethod(
            this, [this, key] { onEditorKey(int(key)); }, Qt::QueuedConnection);
    });
    // Closing the editor changes which commands apply, so the command state is re-sent.
    connect(m_delegate, &QAbstractItemDelegate::closeEditor, this, [this] { emit commandStateChanged(); });
    // Whenever the document signals a replaced outline, the whole view is rebuilt from it.
    connect(m_doc, &CQuillmereDoc::outlineReplaced, this, &CQuillmereView::rebuild);

    // A single-shot timer, 1.5 seconds, that expands the branch hovered during a drag;
    // dragMoveEvent restarts it only when the hovered branch changes.
    m_expandTimer.setSingleShot(true);
    m_expandTimer.setInterval(1500);
    connect(&m_expandTimer, &QTimer::timeout, this, [this] {
        if (m_expandTarget.isValid())
            expand(m_expandTarget);
    });
    // The first rebuild shows the outline already held by the document and restores its expanded
    // branches.
    rebuild();
}

CQuillmereView::~CQuillmereView()
{
    // The base classes close an open title editor while they are torn down;
    // by then this view's own handlers must no longer run.
    disconnect(m_delegate, nullptr, this, nullptr);
}

// ---- selection and rows ----

std::vector<CQMTreeItem *> CQuillmereView::selectedItems() const
{
    // selectedRows() yields one index per selected row; the list is passed through
    // OutlineCommands::treeOrder, and callers such as findNext() and paste() take its front() as
    // the first selected item.
    std::vector<CQMTreeItem *> items;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        items.push_back(m_model->item(index));
    return OutlineCommands::treeOrder(m_doc->outline(), items);
}

CQMTreeItem *CQuillmereView::currentItem() const
{
    return m_model->item(currentIndex());
}

void CQuillmereView::selectItems(const std::vector<CQMTreeItem *> &items, CQMTreeItem *caret)
{
    QItemSelection selection;
    // Each range spans column 0 to the last column, so the whole row is selected as SelectRows
    // expects; items without a valid index, such as the root, are skipped.
    const int lastColumn = m_model->columnCount() - 1;
    for (CQMTreeItem *item : items) {
        const QModelIndex index = m_model->indexOf(item);
        if (index.isValid())
            selection.select(index, m_model->indexOf(item, lastColumn));
    }
    // Without an explicit caret, the last listed item becomes current.
    if (!caret && !items.empty())
        caret = items.back();
    // The current index is set with NoUpdate so it does not touch the selection that
    // ClearAndSelect installs next.
    if (caret)
        selectionModel()->setCurrentIndex(m_model->indexOf(caret), QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (caret)
        scrollTo(m_model->indexOf(caret));
}

std::vector<CQMTreeItem *> CQuillmereView::visibleItems() const
{
    // Lists rows in display order by a depth-first walk on an explicit stack: children are pushed
    // in reverse so the first child pops first, and children of collapsed items are never pushed.
    // E.g. top level A (expanded, with A1 and A2) and B gives A, A1, A2, B.
    std::vector<CQMTreeItem *> rows;
    std::vector<CQMTreeItem *> pending;
    CQMTreeItem *root = m_doc->outline().root();
    for (int i = root->childCount() - 1; i >= 0; --i)
        pending.push_back(root->child(i));
    while (!pending.empty()) {
        CQMTreeItem *item = pending.back();
        pending.pop_back();
        rows.push_back(item);
        if (item->isExpanded()) {
            for (int i = item->childCount() - 1; i >= 0; --i)
                pending.push_back(item->child(i));
        }
    }
    return rows;
}

UndoSelection CQuillmereView::selectionRows() const
{
    // The selection is stored as positions in visibleItems() rather than as pointers, so undo()
    // can map it onto the rows it finds after the outline is rebuilt; caretRow stays at its
    // default when the current item is not visible.
    UndoSelection sel;
    const std::vector<CQMTreeItem *> rows = visibleItems();
    const std::vector<CQMTreeItem *> selected = selectedItems();
    const std::unordered_set<const CQMTreeItem *> set(selected.begin(), selected.end());
    const CQMTreeItem *caret = currentItem();
    for (int i = 0; i < int(rows.size()); ++i) {
        if (set.count(rows[size_t(i)]))
            sel.rows << i;
        if (rows[size_t(i)] == caret)
            sel.caretRow = i;
    }
    return sel;
}

bool CQuillmereView::hasSelection() const
{
    return selectionModel()->hasSelection();
}

bool CQuillmereView::selectionHasChildren() const
{
    for (CQMTreeItem *item : selectedItems()) {
        if (item->childCount() > 0)
            return true;
    }
    return false;
}

CQMTreeItem *CQuillmereView::singleSelected() const
{
    const std::vector<CQMTreeItem *> items = selectedItems();
    return items.size() == 1 ? items.front() : nullptr;
}

void CQuillmereView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    // During rebuild() the many selection changes are not forwarded; rebuild() sends one
    // commandStateChanged at its end instead.
    if (!m_restoring)
        emit commandStateChanged();
}

void CQuillmereView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    // Same suppression as in selectionChanged() while m_restoring is set.
    if (!m_restoring)
        emit commandStateChanged();
}

// ---- plumbing ----

void CQuillmereView::record(const QString &name)
{
    m_doc->recordStep(name, selectionRows());
}

void CQuillmereView::changed()
{
    m_doc->setModified(true);
    emit commandStateChanged();
}

void CQuillmereView::endTitleEdit()
{
    // Commits and closes an open title editor so commands see the typed text; outside EditingState
    // it does nothing.
    if (state() != QAbstractItemView::EditingState)
        return;
    // The editor is looked up as the current index's widget, then as the focus widget, and used
    // only when it lies inside this view.
    QWidget *editor = indexWidget(currentIndex());
    if (!editor)
        editor = QApplication::focusWidget();
    if (editor && editor != this && isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // The state returns to NoState even when no editor was found, so the view no longer counts as
    // editing.
    setState(QAbstractItemView::NoState);
}

void CQuillmereView::editTitle(CQMTreeItem *item)
{
    const QModelIndex index = m_model->indexOf(item);
    // Only items with a row can be edited; the root gives an invalid index and is skipped.
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    scrollTo(index);
    edit(index);
}

CQuillmereView::TextSelection CQuillmereView::editorSelection() const
{
    TextSelection sel;
    // Reads anchor and position from a focused QPlainTextEdit inside the view; with none focused
    // the TextSelection defaults are returned unchanged.
    if (auto *editor = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()); editor && isAncestorOf(editor)) {
        sel.anchor = editor->textCursor().anchor();
        sel.position = editor->textCursor().position();
    }
    return sel;
}

void CQuillmereView::setEditorSelection(const TextSelection &sel)
{
    auto *editor = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
    // A negative anchor means nothing was recorded, so the editor's own cursor is kept.
    if (!editor || !isAncestorOf(editor) || sel.anchor < 0)
        return;
    QTextCursor cursor = editor->textCursor();
    const int end = int(editor->toPlainText().size());
    // Both ends are clamped to the text length, e.g. anchor 12 in a 10-character title lands at
    // 10.
    cursor.setPosition(std::min(sel.anchor, end));
    cursor.setPosition(std::min(sel.position, end), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

void CQuillmereView::restoreExpansion()
{
    // While the layout is pending, each call only notes the index.
    for (CQMTreeItem *item : m_doc->outline().preOrder()) {
        // Only branches are expanded, and pre-order visits parents before their children.
        if (item->childCount() > 0 && item->isExpanded())
            setExpanded(m_model->indexOf(item), true);
    }
}

void CQuillmereView::rebuild()
{
    // m_restoring silences the selection handlers while the model resets and the branches
    // re-expand.
    m_restoring = true;
    m_model->reset();
    restoreExpansion();
    m_restoring = false;
    emit commandStateChanged();
}

void CQuillmereView::rebuildAndSelect(const std::vector<CQMTreeItem *> &items, CQMTreeItem *caret)
{
    rebuild();
    selectItems(items, caret);
    refreshRows();
}

void CQuillmereView::refreshRows()
{
    viewport()->update();
}

void CQuillmereView::applyFont(const QFont &font)
{
    setFont(font);
    // The reset makes the tree measure rows again with the new font; since a reset also collapses
    // the tree, restoreExpansion() follows.
    m_model->reset();
    restoreExpansion();
}

// ---- commands ----

void CQuillmereView::newBranch()
{
    // m_insertAllowed is false while an insertion runs, so a call reaching here meanwhile returns
    // at once.
    if (!m_insertAllowed)
        return;
    record(QStringLiteral("New Item"));
    endTitleEdit();
    m_insertAllowed = false;
    CQMTreeItem *made = OutlineCommands::newItem(m_doc->outline(), currentItem(), false);
    rebuildAndSelect({made}, made);
    m_doc->setModified(true);
    m_insertAllowed = true;
    // The new item opens straight in the title editor, once the rebuild has given it a row.
    editTitle(made);
    emit commandStateChanged();
}

void CQuillmereView::newLeaf()
{
    CQMTreeItem *current = currentItem();
    // Unlike newBranch(), this needs both a current item and a selection.
    if (!m_insertAllowed || !current || !hasSelection())
        return;
    record(QStringLiteral("New Item"));
    endTitleEdit();
    m_insertAllowed = false;
    CQMTreeItem *made = OutlineCommands::newItem(m_doc->outline(), current, true);
    rebuildAndSelect({made}, made);
    m_doc->setModified(true);
    m_insertAllowed = true;
    editTitle(made);
    emit commandStateChanged();
}

void CQuillmereView::deleteSelected()
{
    record(QStringLiteral("Clear"));
    endTitleEdit();
    const std::vector<CQMTreeItem *> items = selectedItems();
    // The caret goes to the row after the deleted ones, or before them.
    const std::vector<CQMTreeItem *> rows = visibleItems();
    const std::vector<CQMTreeItem *> top = OutlineCommands::topMost(m_doc->outline(), items);
    // caretRow is the visible position of the first topmost deleted item; after deletion the row
    // now at that position, or the last row if fewer remain, becomes current. E.g. deleting rows 3
    // and 4 of rows 0–5 puts the caret on old row 5, now row 3.
    int caretRow = -1;
    if (!top.empty()) {
        const auto it = std::find(rows.begin(), rows.end(), top.front());
        caretRow = it == rows.end() ? -1 : int(it - rows.begin());
    }
    // The selection is cleared before the items are removed, so it refers to none of them.
    selectionModel()->clear();
    OutlineCommands::deleteItems(m_doc->outline(), items);
    rebuild();
    const std::vector<CQMTreeItem *> after = visibleItems();
    if (!after.empty() && caretRow >= 0) {
        CQMTreeItem *caret = after[size_t(std::min<int>(caretRow, int(after.size()) - 1))];
        selectionModel()->setCurrentIndex(m_model->indexOf(caret), QItemSelectionModel::NoUpdate);
    }
    changed();
}

void CQuillmereView::indentSelected()
{
    moveSelected(&OutlineCommands::indent);
}

void CQuillmereView::outdentSelected()
{
    moveSelected(&OutlineCommands::outdent);
}

void CQuillmereView::moveSelected(LevelMove step)
{
    // Typing goes on where it was: the title edit is reopened on the caret
    // with the same selection.
    const bool restart = isEditingTitle();
    const TextSelection typed = editorSelection();
    record(QStringLiteral("Move"));
    endTitleEdit();
    // step returns the items it handled, which are selected again after the rebuild with the
    // unchanged caret.
    const std::vector<CQMTreeItem *> handled = step(m_doc->outline(), selectedItems());
    CQMTreeItem *caret = currentItem();
    rebuildAndSelect(handled, caret);
    changed();
    // The editor reopens on the caret only when a title was being edited, so Tab while typing
    // keeps the cursor where it was.
    if (restart && caret) {
        editTitle(caret);
        setEditorSelection(typed);
    }
}

void CQuillmereView::raiseCompletion()
{
    endTitleEdit();
    const std::vector<CQMTreeItem *> items = selectedItems();
    // With nothing selected, nothing changes and the document stays unmodified.
    if (items.empty())
        return;
    OutlineCommands::stepCompletion(m_doc->outline(), items, true);
    refreshRows();
    changed();
}

void CQuillmereView::lowerCompletion()
{
    endTitleEdit();
    const std::vector<CQMTreeItem *> items = selectedItems();
    if (items.empty())
        return;
    OutlineCommands::stepCompletion(m_doc->outline(), items, false);
    refreshRows();
    changed();
}

void CQuillmereView::toggleAction()
{
    const std::vector<CQMTreeItem *> items = selectedItems();
    if (items.empty())
        return;
    record(QStringLiteral("Toggle Action"));
    endTitleEdit();
    OutlineCommands::toggleAction(m_doc->outline(), items);
    refreshRows();
    changed();
}

void CQuillmereView::deleteNote()
{
    endTitleEdit();
    CQMTreeItem *item = singleSelected();
    if (!item)
        return;
    // With no note to delete, the command opens the details dialog on its note tab instead.
    if (!item->hasNote() || item->note().isEmpty()) {
        openDetails(item, true);
        return;
    }
    record(QStringLiteral("Delete Note"));
    item->removeNote();
    refreshRows();
    changed();
}

void CQuillmereView::expandAllItems()
{
    endTitleEdit();
    // The item flags are set first so later rebuilds keep the tree expanded; expandAll() then
    // updates the view itself.
    for (CQMTreeItem *item : m_doc->outline().preOrder()) {
        if (item->childCount() > 0)
            item->setExpanded(true);
    }
    expandAll();
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void CQuillmereView::collapseAllItems()
{
    endTitleEdit();
    // Every item, leaves included, has its flag cleared before the view collapses.
    for (CQMTreeItem *item : m_doc->outline().preOrder())
        item->setExpanded(false);
    collapseAll();
}

void CQuillmereView::expandBranch()
{
    endTitleEdit();
    // Each item from topMost is walked with its whole subtree, marking every branch expanded, and
    // expandRecursively then opens that subtree in the view.
    for (CQMTreeItem *top : OutlineCommands::topMost(m_doc->outline(), selectedItems())) {
        std::vector<CQMTreeItem *> pending {top};
        while (!pending.empty()) {
            CQMTreeItem *item = pending.back();
            pending.pop_back();
            if (item->childCount() > 0)
                item->setExpanded(true);
            for (int i = 0; i < item->childCount(); ++i)
                pending.push_back(item->child(i));
        }
        expandRecursively(m_model->indexOf(top));
    }
}

void CQuillmereView::collapseBranch()
{
    endTitleEdit();
    for (CQMTreeItem *top : OutlineCommands::topMost(m_doc->outline(), selectedItems())) {
        std::vector<CQMTreeItem *> pending {top};
        // Branches are gathered parents first, so walking them in reverse reaches each descendant
        // before its ancestors.
        std::vector<CQMTreeItem *> branches;
        while (!pending.empty()) {
            CQMTreeItem *item = pending.back();
            pending.pop_back();
            if (item->childCount() > 0)
                branches.push_back(item);
            for (int i = 0; i < item->childCount(); ++i)
                pending.push_back(item->child(i));
        }
        // From the bottom up.
        for (auto it = branches.rbegin(); it != branches.rend(); ++it) {
            collapse(m_model->indexOf(*it));
            (*it)->setExpanded(false);
        }
    }
}

void CQuillmereView::selectTopLevel()
{
    endTitleEdit();
    std::vector<CQMTreeItem *> items;
    CQMTreeItem *root = m_doc->outline().root();
    for (int i = 0; i < root->childCount(); ++i)
        items.push_back(root->child(i));
    // The current item stays the caret; with none, the first top-level item takes it.
    selectItems(items, currentItem() ? currentItem() : (items.empty() ? nullptr : items.front()));
}

namespace {
// Makes every item visible by expanding its ancestors.
void revealAll(CQuillmereView *view, const std::vector<CQMTreeItem *> &items)
{
    for (CQMTreeItem *item : items) {
        // Each ancestor below the root is expanded both in its flag and in the view; the climb
        // ends at the first ancestor already marked expanded.
        for (CQMTreeItem *p = item->parent(); p && p->parent(); p = p->parent()) {
            if (p->isExpanded())
                break;
            p->setExpanded(true);
            view->expand(view->outlineModel()->indexOf(p));
        }
    }
}
} // namespace

void CQuillmereView::selectUndone()
{
    endTitleEdit();
    // The found items are revealed before they are selected, so their rows exist in the view.
    const auto items = OutlineCommands::undoneItems(m_doc->outline());
    revealAll(this, items);
    selectItems(items);
}

void CQuillmereView::selectDueToday()
{
    selectDueOn(HandheldDate::today());
}

void CQuillmereView::selectDueOn(quint16 date)
{
    endTitleEdit();
    const auto items = OutlineCommands::itemsDueOn(m_doc->outline(), date);
    revealAll(this, items);
    selectItems(items);
}

void CQuillmereView::selectToPurge()
{
    endTitleEdit();
    const auto items = OutlineCommands::itemsToPurge(m_doc->outline(), HandheldDate::today());
    revealAll(this, items);
    selectItems(items);
}

void CQuillmereView::undo()
{
    endTitleEdit();
    // The stored selection is read before undoStep() runs, which then rebuilds the view through
    // outlineReplaced.
    const UndoSelection sel = m_doc->undo().selection();
    if (!m_doc->undoStep())
        return;
    // rebuild() ran through outlineReplaced; select the remembered rows.
    const std::vector<CQMTreeItem *> rows = visibleItems();
    std::vector<CQMTreeItem *> items;
    // Stored row numbers are mapped onto the new visible rows; numbers past the end, e.g. row 9
    // when only 7 rows show, are dropped.
    for (int row : sel.rows) {
        if (row >= 0 && row < int(rows.size()))
            items.push_back(rows[size_t(row)]);
    }
    CQMTreeItem *caret = sel.caretRow >= 0 && sel.caretRow < int(rows.size()) ? rows[size_t(sel.caretRow)] : nullptr;
    selectionModel()->clear();
    selectItems(items, caret);
    emit commandStateChanged();
}

void CQuillmereView::setPriority(CQMTreeItem *item, int priority)
{
    // Priorities run from 1 to 5, the same as showPriorityMenu(); 0 or any other value is ignored.
    if (!item || priority < 1 || priority > 5)
        return;
    record(QStringLiteral("Change Priority"));
    endTitleEdit();
    item->setPriority(priority);
    refreshRows();
    changed();
}

void CQuillmereView::setCompletion(CQMTreeItem *item, int percent)
{
    if (!item)
        return;
    record(QStringLiteral("Change Completion"));
    endTitleEdit();
    OutlineCommands::setCompletion(m_doc->outline(), item, percent);
    refreshRows();
    changed();
}

void CQuillmereView::setItemType(CQMTreeItem *item, bool action)
{
    endTitleEdit();
    // The document is marked modified only when Outline::setItemType reports a change.
    if (!item || !m_doc->outline().setItemType(item, action))
        return;
    refreshRows();
    changed();
}

void CQuillmereView::setNumberStyle(int level, int style)
{
    record(QStringLiteral("Number Style"));
    endTitleEdit();
    // The document is marked modified only when the style actually changed, but the rows repaint
    // either way.
    if (m_doc->outline().settings().setNumberStyle(level, style))
        m_doc->setModified(true);
    m_model->refresh();
    refreshRows();
    emit commandStateChanged();
}

void CQuillmereView::applyTreeFlags(quint16 flags)
{
    record(QStringLiteral("Change Tree Preferences"));
    endTitleEdit();
    TreeSettings &s = m_doc->outline().settings();
    // Each flag is written from the new mask and then the whole mask is compared with the old one;
    // an unchanged mask returns before anything is marked modified.
    const quint16 old = s.flags();
    s.setProject(flags & TreeSettings::Project);
    s.setShowDueDates(flags & TreeSettings::ShowDueDates);
    s.setShowNumbering(flags & TreeSettings::ShowNumbering);
    s.setShowPriorities(flags & TreeSettings::ShowPriorities);
    s.setNewItemsAreActions(flags & TreeSettings::NewItemsAreActions);
    if (s.flags() == old)
        return;
    m_doc->setModified(true);
    // XOR with the old mask keeps only the flags that flipped; switching project mode either way
    // reruns the roll-up over the whole outline.
    if ((old ^ s.flags()) & TreeSettings::Project)
        m_doc->outline().rollUpAll();
    // Selection and caret are saved as pointers before the column change and the rebuild's model
    // reset, then selected again.
    const std::vector<CQMTreeItem *> items = selectedItems();
    CQMTreeItem *caret = currentItem();
    m_model->updateColumns();
    rebuildAndSelect(items, caret);
    emit commandStateChanged();
}

// ---- keyboard ----

void CQuillmereView::onEditorKey(int key)
{
    // This runs through a queued call, so the editor's key event has finished; End commits the
    // editor and returns focus to the tree.
    switch (OutlineDelegate::EditorKey(key)) {
    case OutlineDelegate::EditorKey::NewBranch:
        newBranch();
        break;
    case OutlineDelegate::EditorKey::NewLeaf:
        newLeaf();
        break;
    case OutlineDelegate::EditorKey::Indent:
        indentSelected();
        break;
    case OutlineDelegate::EditorKey::Outdent:
        outdentSelected();
        break;
    case OutlineDelegate::EditorKey::End:
        endTitleEdit();
        setFocus();
        break;
    }
}

void CQuillmereView::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is masked out so Enter on the numeric keypad acts like Return.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && mods == Qt::NoModifier) {
        newBranch();
        return;
    }
    if (enter && mods == Qt::ShiftModifier) {
        newLeaf();
        return;
    }
    if (key == Qt::Key_Tab && mods == Qt::NoModifier) {
        indentSelected();
        return;
    }
    // Shift+Tab usually arrives as Key_Backtab, but a Tab carrying Shift is accepted as well.
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && mods == Qt::ShiftModifier)) {
        outdentSelected();
        return;
    }
    // Space raises completion one step and Shift+Space lowers it.
    if (key == Qt::Key_Space && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        if (mods == Qt::NoModifier)
            raiseCompletion();
        else
            lowerCompletion();
        return;
    }
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && mods == Qt::NoModifier) {
        // Delete and Backspace do nothing without a selection.
        if (hasSelection())
            deleteSelected();
        return;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_Right) {
        expandBranch();
        return;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_Left) {
        collapseBranch();
        return;
    }
    // Every other key, such as the arrows, keeps the tree's normal behaviour.
    QTreeView::keyPressEvent(event);
}

// ---- mouse ----

CQuillmereView::Zone CQuillmereView::zoneAt(const QPoint &pos, CQMTreeItem **itemOut) const
{
    // Hit-tests a point against the delegate's layout of the title cell, so clicks match what is
    // drawn; a point over no row gives None and a null item.
    const QModelIndex index = indexAt(pos);
    CQMTreeItem *item = m_model->item(index);
    if (itemOut)
        *itemOut = item;
    if (!item)
        return Zone::None;
    if (index.column() != OutlineModel::TitleColumn)
        return Zone::Other;
    // The zones are computed from the column 0 rectangle with the view's font, as in painting.
    const OutlineDelegate::Zones z = m_delegate->zones(visualRect(index.siblingAtColumn(0)), *item, font());
    // Priority is tested before the icon and the numbering, so overlapping zones resolve in that
    // order.
    if (z.priority.contains(pos))
        return Zone::Priority;
    if (z.icon.contains(pos))
        return Zone::Icon;
    // The numbering strip reaches from 20 to 3 pixels left of the title;
    // levels below 7 only.
    if (m_doc->outline().settings().showNumbering() && item->level() <= 7) {
        const int titleLeft = z.title.left();
        // The strip is at least 17 pixels wide and starts no later than 20 pixels left of the
        // title; with the title at x=100 and numbering at x=85, width 10, it covers x 80 to 96,
        // within the limit of 97.
        const QRect strip(std::min(z.numbering.left(), titleLeft - 20), z.title.top(),
                          std::max(z.numbering.width(), 17), z.title.height());
        if (strip.contains(pos) && pos.x() <= titleLeft - 3)
            return Zone::Numbering;
    }
    if (z.title.contains(pos))
        return Zone::Title;
    return Zone::Other;
}

void CQuillmereView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        CQMTreeItem *item = nullptr;
        const Zone zone = zoneAt(event->position().toPoint(), &item);
        const QPoint global = event->globalPosition().toPoint();
        switch (zone) {
        case Zone::Priority:
            endTitleEdit();
            showPriorityMenu(item, global);
            return;
        case Zone::Icon:
            // A click on a non-action icon falls through to normal selection.
            if (item->isAction()) {
                endTitleEdit();
                iconClicked(item, global);
                return;
            }
            break;
        case Zone::Numbering:
            endTitleEdit();
            showNumberStyleMenu(item, global);
            return;
        default:
            break;
        }
    }
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        // A right click selects the row only if it is not selected yet, so a multi-row selection
        // survives for the context menu; the press is then swallowed.
        if (index.isValid() && !selectionModel()->isSelected(index)) {
            endTitleEdit();
            selectItems({m_model->item(index)}, m_model->item(index));
        }
        return;
    }
    QTreeView::mousePressEvent(event);
}

void CQuillmereView::iconClicked(CQMTreeItem *item, const QPoint &globalPos)
{
    Outline &outline = m_doc->outline();
    // Outside project mode the icon switches done directly, with an undo step.
    if (!outline.settings().isProject()) {
        record(QStringLiteral("Change Completion"));
        OutlineCommands::switchDone(outline, item);
        refreshRows();
        changed();
        return;
    }
    if (outline.isProjectBranch(*item)) {
        // A project branch's completion is computed, not set.
        outline.rollUpFrom(item, true);
        refreshRows();
        changed();
        return;
    }
    // Other project items get a completion menu, with the item selected first.
    selectItems({item}, item);
    showCompletionMenu(item, globalPos);
}

void CQuillmereView::mouseDoubleClickEvent(QMouseEvent *event)
{
    CQMTreeItem *item = nullptr;
    const Zone zone = zoneAt(event->position().toPoint(), &item);
    // A double click on the title opens details; on the note column only an existing non-empty
    // note opens the note tab, and on the date column details open.
    if (item && zone == Zone::Title) {
        selectItems({item}, item);
        openDetails(item, false);
        return;
    }
    if (item && zone == Zone::Other) {
        const int column = indexAt(event->position().toPoint()).column();
        if (column == OutlineModel::NoteColumn && item->hasNote() && !item->note().isEmpty()) {
            openDetails(item, true);
            return;
        }
        if (column == OutlineModel::DueDateColumn) {
            openDetails(item, false);
            return;
        }
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void CQuillmereView::contextMenuEvent(QContextMenuEvent *event)
{
    CQMTreeItem *item = nullptr;
    const Zone zone = zoneAt(event->pos(), &item);
    const QPoint global = event->globalPos();
    // A context menu during a drag drops the drag bookkeeping.
    if (m_dragStart) {
        m_dragged.clear();
        m_dragStart = nullptr;
    }
    endTitleEdit();
    switch (zone) {
    case Zone::Priority:
        showPriorityMenu(item, global);
        return;
    case Zone::Icon:
        showTypeMenu(item, global);
        return;
    case Zone::Numbering:
        showNumberStyleMenu(item, global);
        return;
    default:
        break;
    }
    // The general menu needs an item under the pointer; a null entry in m_contextActions becomes a
    // separator.
    if (!item || m_contextActions.isEmpty())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuRightClick"));
    for (QAction *a : m_contextActions) {
        if (a)
            menu.addAction(a);
        else
            menu.addSeparator();
    }
    menu.exec(global);
}

void CQuillmereView::showPriorityMenu(CQMTreeItem *item, const QPoint &globalPos)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuPriority"));
    for (int p = 1; p <= 5; ++p) {
        QAction *a = menu.addAction(QStringLiteral("&%1").arg(p));
        a->setCheckable(true);
        a->setChecked(item->priority() == p);
        a->setData(p);
    }
    if (QAction *chosen = menu.exec(globalPos))
        setPriority(item, chosen->data().toInt());
}

void CQuillmereView::showCompletionMenu(CQMTreeItem *item, const QPoint &globalPos)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuCompleted"));
    for (int tenth = 0; tenth <= 10; ++tenth) {
        const QString text = tenth == 0 ? QStringLiteral("Not Done")
            : tenth == 10               ? QStringLiteral("Complete")
                                        : QStringLiteral("%1%").arg(tenth * 10);
        QAction *a = menu.addAction(text);
        a->setCheckable(true);
        // Completion is bucketed by integer division, so 47 checks the 40% entry; every entry sets
        // a multiple of 10.
        a->setChecked(item->completion() / 10 == tenth);
        a->setData(tenth * 10);
    }
    if (QAction *chosen = menu.exec(globalPos))
        setCompletion(item, chosen->data().toInt());
}

void CQuillmereView::showTypeMenu(CQMTreeItem *item, const QPoint &globalPos)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuItemType"));
    QAction *regular = menu.addAction(QStringLiteral("Regular Item"));
    QAction *action = menu.addAction(QStringLiteral("Action Item"));
    regular->setCheckable(true);
    action->setCheckable(true);
    regular->setChecked(!item->isAction());
    action->setChecked(item->isAction());
    QAction *chosen = menu.exec(globalPos);
    if (chosen)
        setItemType(item, chosen == action);
}

void CQuillmereView::showNumberStyleMenu(CQMTreeItem *item, const QPoint &globalPos)
{
    const int level = item->level();
    // Number styles exist for levels up to 7 only, the same limit zoneAt() uses for the numbering
    // strip.
    if (level > 7)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuNumberStyle"));
    const QString texts[] = {QStringLiteral("1.2.3"), QStringLiteral("a.b.c"), QStringLiteral("A.B.C")};
    // Style values 0, 1 and 2 match the labels 1.2.3, a.b.c and A.B.C.
    for (int s = 0; s < 3; ++s) {
        QAction *a = menu.addAction(texts[s]);
        a->setCheckable(true);
        a->setChecked(m_doc->outline().settings().numberStyle(level) == s);
        a->setData(s);
    }
    if (QAction *chosen = menu.exec(globalPos))
        setNumberStyle(level, chosen->data().toInt());
}

// ---- drag and drop ----

void CQuillmereView::startDrag(Qt::DropActions)
{
    endTitleEdit();
    // Only the topmost selected items are dragged; m_dragStart is the caret or, without one, the
    // first dragged item.
    m_dragged = OutlineCommands::topMost(m_doc->outline(), selectedItems());
    if (m_dragged.empty())
        return;
    m_dragStart = currentItem() ? currentItem() : m_dragged.front();
    // One picture of the dragged rows.
    QPixmap picture(260, int(std::min<size_t>(m_dragged.size(), 6)) * 20 + 2);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setFont(font());
        int y = 1;
        for (size_t i = 0; i < m_dragged.size() && i < 6; ++i, y += 20) {
            p.setOpacity(0.75);
            p.drawPixmap(0, y, ItemImages::icon(m_dragged[i]->imageIndex(m_doc->outline().settings().isProject())));
            p.setPen(palette().color(QPalette::Text));
            const QString t = m_dragged[i]->title().isEmpty() ? QStringLiteral("- Empty -")
                                                              : m_dragged[i]->titleText().section('\n', 0, 0);
            p.drawText(QRect(24, y, 236, 18), Qt::AlignVCenter | Qt::AlignLeft, t);
        }
    }
    auto *drag = new QDrag(this);
    drag->setMimeData(m_model->mimeData({}));
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(-12, -8));
    // The selection is cleared during the drag; an ignored drag restores it from m_dragged.
    selectionModel()->clearSelection();
    if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction)
        selectItems(m_dragged, m_dragStart);
    // exec() returns only after the drop or the cancel, so all drag state is reset here whatever
    // the outcome.
    m_dragged.clear();
    m_dragStart = nullptr;
    m_dropTarget = QPersistentModelIndex();
    m_dropMode = OutlineCommands::DropMode::None;
    m_expandTimer.stop();
    viewport()->update();
}

OutlineCommands::DropMode CQuillmereView::dropModeAt(const QPoint &pos, QModelIndex *targetOut) const
{
    using OutlineCommands::DropMode;
    // Column 0 is used whatever column the pointer is over.
    const QModelIndex target = indexAt(pos).siblingAtColumn(0);
    *targetOut = target;
    CQMTreeItem *item = m_model->item(target);
    if (!item)
        return DropMode::None;
    const std::unordered_set<const CQMTreeItem *> dragged(m_dragged.begin(), m_dragged.end());
    auto selectedRow = [&](const QModelIndex &index) {
        const CQMTreeItem *i = m_model->item(index);
        return i && dragged.count(i);
    };
    const QRect row = visualRect(target);
    // Within DropEdge (4) pixels of the top the drop goes before the row, near the bottom after
    // it, elsewhere into it; before is refused when this row or the one above is dragged, after
    // when this row or the one below is, into when this row is.
    if (pos.y() < row.top() + DropEdge) {
        if (!selectedRow(target) && !selectedRow(indexAbove(target)))
            return DropMode::Before;
        return DropMode::None;
    }
    if (pos.y() > row.bottom() - DropEdge) {
        if (!selectedRow(target) && !selectedRow(indexBelow(target)))
            return DropMode::After;
        return DropMode::None;
    }
    return selectedRow(target) ? DropMode::None : DropMode::Into;
}

void CQuillmereView::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags started in this view are accepted.
    if (event->source() == this) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void CQuillmereView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTreeView::dragMoveEvent(event); // scrolling near the edges
    QModelIndex target;
    const QPoint pos = event->position().toPoint();
    m_dropMode = dropModeAt(pos, &target);
    m_dropTarget = target;
    // Hovering over a collapsed, unselected branch opens it after a while;
    // over its expand button at once.
    CQMTreeItem *item = m_model->item(target);
    if (item && item->childCount() > 0 && !isExpanded(target)) {
        const QRect row = visualRect(target);
        // The expand button lies in the indentation strip just left of the row's rectangle.
        if (pos.x() < row.left() && pos.x() >= row.left() - indentation())
            expand(target);
        else if (m_expandTarget != QPersistentModelIndex(target) &&
                 !std::count(m_dragged.begin(), m_dragged.end(), item)) {
            m_expandTarget = target;
            m_expandTimer.start();
        }
    } else if (m_expandTarget != QPersistentModelIndex(target)) {
        m_expandTimer.stop();
        m_expandTarget = QPersistentModelIndex();
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    viewport()->update();
}

void CQuillmereView::dragLeaveEvent(QDragLeaveEvent *event)
{
    QTreeView::dragLeaveEvent(event);
    // Clearing the mode removes the marker on the next paint.
    m_dropMode = OutlineCommands::DropMode::None;
    m_dropTarget = QPersistentModelIndex();
    m_expandTimer.stop();
    viewport()->update();
}

void CQuillmereView::dropEvent(QDropEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QModelIndex target;
    const OutlineCommands::DropMode mode = dropModeAt(event->position().toPoint(), &target);
    m_expandTimer.stop();
    setState(QAbstractItemView::NoState);
    record(QStringLiteral("Move"));
    CQMTreeItem *targetItem = m_model->item(target);
    std::vector<CQMTreeItem *> moved;
    // Nothing moves when the target is the drag's start item, is missing or has no drop mode.
    if (targetItem && targetItem != m_dragStart && mode != OutlineCommands::DropMode::None)
        moved = OutlineCommands::moveItems(m_doc->outline(), m_dragged, targetItem, mode);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    m_dropMode = OutlineCommands::DropMode::None;
    m_dropTarget = QPersistentModelIndex();
    // After a move the rebuilt tree selects the moved items with the last as caret; otherwise the
    // selection from before the drag returns.
    if (!moved.empty()) {
        rebuildAndSelect(moved, moved.back());
        m_doc->setModified(true);
    } else {
        selectItems(m_dragged, m_dragStart);
    }
    emit commandStateChanged();
}

void CQuillmereView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    // The marker is drawn over the rows: a 2-pixel highlight line at the row's top or bottom, or a
    // frame around it for Into.
    if (m_dropMode == OutlineCommands::DropMode::None || !m_dropTarget.isValid())
        return;
    QPainter p(viewport());
    const QRect row = visualRect(m_dropTarget);
    const QColor colour = palette().color(QPalette::Highlight);
    p.setPen(QPen(colour, 2));
    switch (m_dropMode) {
    case OutlineCommands::DropMode::Before:
        p.drawLine(row.left(), row.top() + 1, viewport()->width(), row.top() + 1);
        break;
    case OutlineCommands::DropMode::After:
        p.drawLine(row.left(), row.bottom(), viewport()->width(), row.bottom());
        break;
    case OutlineCommands::DropMode::Into:
        p.setBrush(Qt::NoBrush);
        p.drawRect(row.adjusted(1, 1, -2, -2));
        break;
    case OutlineCommands::DropMode::None:
        break;
    }
}

// ---- clipboard ----

namespace {
QPlainTextEdit *titleEditorOf(const QWidget *view)
{
    // Returns the focused plain-text editor only when it lies inside the given view.
    auto *editor = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
    return editor && view->isAncestorOf(editor) ? editor : nullptr;
}
} // namespace

void CQuillmereView::copySelection()
{
    // While a title is edited, the clipboard commands act on the editor's text instead of on
    // items.
    if (isEditingTitle()) {
        if (QPlainTextEdit *editor = titleEditorOf(this))
            editor->copy();
        return;
    }
    const std::vector<CQMTreeItem *> items = selectedItems();
    if (items.empty())
        return;
    const OutlineClip::Copied copied = OutlineClip::copy(m_doc->outline(), items);
    auto *mime = new QMimeData;
    // The private format carries the block from OutlineClip::copy; the plain text serves other
    // programs.
    mime->setData(QLatin1String(OutlineClip::MimeType), copied.block);
    // Other programs get the text without its closing NUL.
    mime->setText(platform::Cp1252::toUnicode(copied.text.chopped(1)));
    QApplication::clipboard()->setMimeData(mime);
    emit commandStateChanged();
}

void CQuillmereView::cutSelection()
{
    if (isEditingTitle()) {
        if (QPlainTextEdit *editor = titleEditorOf(this))
            editor->cut();
        return;
    }
    if (!hasSelection())
        return;
    // Cut is a copy followed by deleteSelected(), which records its own undo step.
    copySelection();
    deleteSelected();
}

bool CQuillmereView::clipboardHasData()
{
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    // Any format at all counts, even one paste() cannot decode.
    return mime && !mime->formats().isEmpty();
}

void CQuillmereView::paste()
{
    if (isEditingTitle()) {
        if (QPlainTextEdit *editor = titleEditorOf(this))
            editor->paste();
        return;
    }
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (!mime)
        return;
    const QString privateType = QLatin1String(OutlineClip::MimeType);
    // The private block is preferred when the clipboard offers both it and text.
    const bool fromBlock = mime->hasFormat(privateType);
    if (!fromBlock && !mime->hasText())
        return;
    const OutlineClip::Decoded decoded =
        fromBlock ? OutlineClip::decodeBlock(mime->data(privateType)) : OutlineClip::decodeText(mime->text());
    // A decoding failure shows its message and returns before any undo step or change.
    if (!decoded.ok) {
        QMessageBox::warning(this, Caption, decoded.error);
        return;
    }
    record(QStringLiteral("Paste"));
    Outline &outline = m_doc->outline();
    const std::vector<CQMTreeItem *> selected = selectedItems();
    CQMTreeItem *first = selected.empty() ? nullptr : selected.front();
    selectionModel()->clear();
    std::vector<CQMTreeItem *> made;
    if (fromBlock) {
        // After the first selected item, below its parent.
        if (first)
            made = OutlineClip::insert(outline, first->parent(), first->row() + 1, decoded.entries);
        else
            made = OutlineClip::insert(outline, outline.root(), -1, decoded.entries);
    } else {
        // The last children of the first selected item.
        made = OutlineClip::insert(outline, first ? first : outline.root(), -1, decoded.entries);
    }
    // The top items of what was pasted become the selection, the last one the caret.
    const std::vector<CQMTreeItem *> roots = OutlineClip::roots(made);
    rebuildAndSelect(roots, roots.empty() ? nullptr : roots.back());
    changed();
    // The truncation warning comes after the paste has been applied and marked.
    if (decoded.truncatedLines > 0)
        QMessageBox::warning(this, Caption,
                             QStringLiteral("You are trying to paste more than %1 characters. The paste item has "
                                            "been truncated.")
                                 .arg(OutlineClip::MaxPastedTitle));
}

// ---- find and replace ----

FindReplace::FindResult::Outcome CQuillmereView::findNext(const QString &what, bool foundBefore,
                                                          const std::function<bool()> &continueFromTop)
{
    endTitleEdit();
    const std::vector<CQMTreeItem *> items = m_doc->outline().preOrder();
    const std::vector<CQMTreeItem *> selected = selectedItems();
    // The search starts at the first selected item's pre-order position, or at 0 with no
    // selection; wrapping is left to FindReplace::findNext and its callback.
    int start = 0;
    if (!selected.empty()) {
        const auto it = std::find(items.begin(), items.end(), selected.front());
        start = it == items.end() ? 0 : int(it - items.begin());
    }
    const FindReplace::FindResult r = FindReplace::findNext(items, start, what, foundBefore, continueFromTop);
    if (r.outcome == FindReplace::FindResult::Found) {
        CQMTreeItem *item = items[size_t(r.index)];
        // Every collapsed ancestor of the match is expanded so its row exists to be selected and
        // scrolled to.
        for (CQMTreeItem *p = item->parent(); p && p->parent(); p = p->parent()) {
            if (!p->isExpanded()) {
                p->setExpanded(true);
                expand(m_model->indexOf(p));
            }
        }
        selectItems({item}, item);
        // The window is activated and focus set so the match shows as the active selection.
        if (QWidget *w = window())
            w->activateWindow();
        setFocus();
    }
    return r.outcome;
}

void CQuillmereView::replaceInFirstSelected(const QString &what, const QString &with)
{
    record(QStringLiteral("Replace"));
    endTitleEdit();
    const std::vector<CQMTreeItem *> selected = selectedItems();
    // Only the first selected item is changed; refresh() then repaints every row.
    if (!selected.empty() && FindReplace::replaceFirst(*selected.front(), what, with)) {
        m_model->refresh();
        changed();
    }
}

void CQuillmereView::replaceEverywhere(const QString &what, const QString &with)
{
    record(QStringLiteral("Replace All"));
    endTitleEdit();
    // A count of zero leaves the document unmodified.
    if (FindReplace::replaceAll(m_doc->outline(), what, with) > 0) {
        m_model->refresh();
        changed();
    }
    emit commandStateChanged();
}

// ---- arrange ----

void CQuillmereView::arrangeCommand()
{
    endTitleEdit();
    CArrangeDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    arrange(dialog.keys());
}

void CQuillmereView::arrange(const ArrangeKeys &keys)
{
    record(QStringLiteral("Arrange"));
    endTitleEdit();
    m_arrangeKeys = keys;
    const std::vector<CQMTreeItem *> items = selectedItems();
    CQMTreeItem *caret = currentItem();
    // Selection and caret are kept as pointers across the reordering and selected again after the
    // rebuild.
    Arrange::arrange(m_doc->outline(), keys);
    rebuildAndSelect(items, caret);
    changed();
}

// ---- item details ----

void CQuillmereView::details()
{
    const std::vector<CQMTreeItem *> items = selectedItems();
    if (!items.empty())
        openDetails(items.front(), false);
}

void CQuillmereView::attachNote()
{
    CQMTreeItem *item = singleSelected();
    // The note tab opens only when the item has no non-empty note; otherwise nothing happens.
    if (item && !(item->hasNote() && !item->note().isEmpty()))
        openDetails(item, true);
}

void CQuillmereView::openDetails(CQMTreeItem *item, bool noteTab)
{
    endTitleEdit();
    if (!item)
        return;
    const Outline &outline = m_doc->outline();
    // The dialog gets the item's details from ItemDetails::of, plus whether project mode is on and
    // whether this item is a project branch.
    CItemDetailsDialog dialog(ItemDetails::of(*item), outline.settings().isProject(), outline.isProjectBranch(*item),
                              noteTab, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    applyDetails(item, dialog.values());
}

void CQuillmereView::applyDetails(CQMTreeItem *shown, const ItemDetails &values)
{
    record(QStringLiteral("Change Details"));
    endTitleEdit();
    // The values apply to the shown item first and then to every other selected item, each
    // followed by a roll-up from that item.
    std::vector<CQMTreeItem *> items {shown};
    for (CQMTreeItem *item : selectedItems()) {
        if (item != shown)
            items.push_back(item);
    }
    bool any = false;
    for (CQMTreeItem *item : items) {
        if (values.applyTo(*item))
            any = true;
        m_doc->outline().rollUpFrom(item);
    }
    m_model->refresh();
    refreshRows();
    // The document is marked modified only if some item changed, though the undo step is already
    // recorded.
    if (any)
        m_doc->setModified(true);
    emit commandStateChanged();
}

} // namespace quillmere
