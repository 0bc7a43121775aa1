#pragma once

#include "quillmere/view/arrange.h"
#include "quillmere/view/find_replace.h"
#include "quillmere/view/outline_commands.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

#include <vector>

class QMenu;

namespace quillmere {

class CQMTreeItem;
class CQuillmereDoc;
class OutlineDelegate;
class OutlineModel;
struct ItemDetails;
struct UndoSelection;

// The outline view: a multi-column tree over one document's outline that
// carries out the editing commands. Every undoable command records its one
// undo step on the document before it changes anything.
class CQuillmereView : public QTreeView {
    Q_OBJECT

public:
    explicit CQuillmereView(CQuillmereDoc *doc, QWidget *parent = nullptr);
    ~CQuillmereView() override;

    CQuillmereDoc *document() const { return m_doc; }
    OutlineModel *outlineModel() const { return m_model; }
    OutlineDelegate *outlineDelegate() const { return m_delegate; }

    // Selected items in tree order, and the caret item.
    std::vector<CQMTreeItem *> selectedItems() const;
    CQMTreeItem *currentItem() const;
    void selectItems(const std::vector<CQMTreeItem *> &items, CQMTreeItem *caret = nullptr);
    bool isEditingTitle() const { return state() == QAbstractItemView::EditingState; }
    // Ends a title edit in progress, keeping what was typed.
    void endTitleEdit();
    // Starts editing the title of the item (recording "Change Title").
    void editTitle(CQMTreeItem *item);

    // The rows of the visible items, top to bottom.
    std::vector<CQMTreeItem *> visibleItems() const;

    // Menu state.
    bool canInsert() const { return m_insertAllowed; }
    bool hasSelection() const;
    bool selectionHasChildren() const;
    // Exactly one item selected, and whether it has a note.
    CQMTreeItem *singleSelected() const;

    // The actions of the context menu ("RightClick"), set by the window.
    void setContextActions(const QList<QAction *> &actions) { m_contextActions = actions; }

public slots:
    void newBranch();
    void newLeaf();
    void deleteSelected();
    void indentSelected();
    void outdentSelected();
    void raiseCompletion();
    void lowerCompletion();
    void toggleAction();
    void deleteNote();
    void expandAllItems();
    void collapseAllItems();
    void expandBranch();
    void collapseBranch();
    void selectTopLevel();
    void selectUndone();
    void selectDueToday();
    void selectDueOn(quint16 date);
    void selectToPurge();
    void undo();
    // The quick changes of the pop-up menus, on one item.
    void setPriority(CQMTreeItem *item, int priority);
    void setCompletion(CQMTreeItem *item, int percent);
    void setItemType(CQMTreeItem *item, bool action);
    void setNumberStyle(int level, int style);
    // The tree preferences: records its step, applies, refreshes.
    void applyTreeFlags(quint16 flags);
    // The clipboard: while a title is edited these act on its text.
    void copySelection();
    void cutSelection();
    void paste();
    // Whether Paste has anything to look at.
    static bool clipboardHasData();
    // Find and replace on this outline.
    FindReplace::FindResult::Outcome findNext(const QString &what, bool foundBefore,
                                              const std::function<bool()> &continueFromTop);
    void replaceInFirstSelected(const QString &what, const QString &with);
    void replaceEverywhere(const QString &what, const QString &with);
    // "Arrange...": asks for the keys, then sorts as one step.
    void arrangeCommand();
    void arrange(const ArrangeKeys &keys);
    const ArrangeKeys &arrangeKeys() const { return m_arrangeKeys; }
    // The item details dialog, on the first selected item.
    void details();
    void attachNote();
    void openDetails(CQMTreeItem *item, bool noteTab);
    // OK of the details dialog: the values go to the shown item and every
    // selected item, as one step.
    void applyDetails(CQMTreeItem *shown, const ItemDetails &values);
    // Rebuilds the rows from the outline (after it was replaced).
    void rebuild();
    void applyFont(const QFont &font);

signals:
    // Selection, editing or step changed: menu states may differ.
    void commandStateChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    enum class Zone { None, Priority, Icon, Numbering, Title, Other };
    struct TextSelection {
        int anchor = -1;
        int position = -1;
    };
    TextSelection editorSelection() const;
    void setEditorSelection(const TextSelection &sel);
    Zone zoneAt(const QPoint &pos, CQMTreeItem **item) const;
    UndoSelection selectionRows() const;
    void record(const QString &name);
    void changed();
    // After a change of structure: rows rebuilt, items selected again.
    void rebuildAndSelect(const std::vector<CQMTreeItem *> &items, CQMTreeItem *caret);
    // Indent or outdent: one undo step "Move" around an outline command.
    using LevelMove = std::vector<CQMTreeItem *> (*)(Outline &, const std::vector<CQMTreeItem *> &);
    void moveSelected(LevelMove step);
    void restoreExpansion();
    void refreshRows();
    void showPriorityMenu(CQMTreeItem *item, const QPoint &globalPos);
    void showCompletionMenu(CQMTreeItem *item, const QPoint &globalPos);
    void showTypeMenu(CQMTreeItem *item, const QPoint &globalPos);
    void showNumberStyleMenu(CQMTreeItem *item, const QPoint &globalPos);
    void iconClicked(CQMTreeItem *item, const QPoint &globalPos);
    void onEditorKey(int key);
    OutlineCommands::DropMode dropModeAt(const QPoint &pos, QModelIndex *target) const;

    CQuillmereDoc *m_doc;
    OutlineModel *m_model;
    OutlineDelegate *m_delegate;
    bool m_insertAllowed = true;
    bool m_restoring = false;
    QList<QAction *> m_contextActions;
    // Drag state.
    std::vector<CQMTreeItem *> m_dragged;
    CQMTreeItem *m_dragStart = nullptr;
    QPersistentModelIndex m_dropTarget;
    OutlineCommands::DropMode m_dropMode = OutlineCommands::DropMode::None;
    QTimer m_expandTimer;
    QPersistentModelIndex m_expandTarget;
    ArrangeKeys m_arrangeKeys;
};

} // namespace quillmere
