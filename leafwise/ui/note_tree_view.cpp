/*
 * Turns key presses, right clicks and drag-and-drop in the tree into signals and leaves every edit
 * to whoever listens. Drags are only accepted when they carry the MIME format of NoteTreeModel. A
 * drop reads the node key from that data and reports it with the target row and a position chosen
 * from the held modifiers. The drop is marked IgnoreAction so that neither the base class nor the
 * model moves any rows.
 */
#include "leafwise/ui/note_tree_view.h"

#include "leafwise/tree/note_tree_model.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace leafwise {

NoteTreeView::NoteTreeView(QWidget *parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setAutoScroll(true);
}

void NoteTreeView::keyPressEvent(QKeyEvent *event)
{
    // Only Shift, Ctrl and Alt are kept, so other modifier bits such as Meta or Keypad do not
    // spoil the exact comparisons below.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Delete:
        emit keyCommand(Key::Delete);
        return;
    case Qt::Key_P:
        // Ctrl+Shift+P fails this equality and goes on to the base class.
        if (mods == Qt::ControlModifier) {
            emit keyCommand(Key::Parent);
            return;
        }
        break;
    case Qt::Key_Equal:
        if (mods == Qt::NoModifier)
            emit keyCommand(Key::NewSibling);
        return; // "=" is never typed into the tree
    // '>' may arrive as Key_Greater or as Key_Period with Shift held, and both mean NewChild.
    case Qt::Key_Greater:
        emit keyCommand(Key::NewChild);
        return;
    case Qt::Key_Period:
        if (mods == Qt::ShiftModifier) {
            emit keyCommand(Key::NewChild);
            return;
        }
        break;
    // Return and Enter are consumed here, so the base class never acts on them.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        break;
    }
    QTreeView::keyPressEvent(event);
}

void NoteTreeView::mousePressEvent(QMouseEvent *event)
{
    // A right click makes the clicked row current before the signal is sent. On empty space the
    // index is invalid but the signal still fires. The base class is skipped, so the press starts
    // no selection or drag.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid())
            setCurrentIndex(index);
        emit contextMenuAt(index, event->globalPosition().toPoint());
        return;
    }
    QTreeView::mousePressEvent(event);
}

void NoteTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(NoteTreeModel::kNodeMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void NoteTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(NoteTreeModel::kNodeMime))) {
        event->ignore();
        return;
    }
    // The base class scrolls and draws the drop highlight.
    QTreeView::dragMoveEvent(event);
    // The base class may have proposed another action, so Move is forced for the cursor.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void NoteTreeView::dropEvent(QDropEvent *event)
{
    const QByteArray key = event->mimeData()->data(QString::fromLatin1(NoteTreeModel::kNodeMime));
    const QModelIndex target = indexAt(event->position().toPoint());
    // No modifier gives 0, Shift gives 1 and Ctrl gives 2. With both held, Shift wins.
    int position = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        position = 1;
    else if (event->modifiers() & Qt::ControlModifier)
        position = 2;
    // The window moves the branch itself; the model is never asked to.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // The base dropEvent is not called, so the view leaves its drag state here, and the repaint
    // removes the drop indicator.
    setState(NoState);
    viewport()->update();
    // A drop on blank space, or one without a key, reports nothing.
    if (!key.isEmpty() && target.isValid())
        emit nodeDropped(QString::fromUtf8(key), target, position);
}

} // namespace leafwise
