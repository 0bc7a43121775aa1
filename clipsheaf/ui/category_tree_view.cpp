/*
 * Puts the category tree's drag and drop under the tree's rules instead of the model's. startDrag
 * records the dragged node for the length of the drag. dragMoveEvent asks wouldAccept, which runs
 * planDrop on the model's list, at every hover position. dropEvent passes an accepted move to
 * whoever listens to moveRequested and removes nothing itself. While a drag hovers near the top or
 * bottom edge, a timer drives scrollTick in place of Qt's own auto-scroll. setConfigModel must be
 * called before any drag, because the drag handlers read nodes from m_model.
 */
#include "clipsheaf/ui/category_tree_view.h"

#include "clipsheaf/ui/config_tree_model.h"
#include "clipsheaf/ui/tree_rules.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>

namespace clipsheaf {

namespace {
constexpr int kEdgeBand = 20; // pixels at the top and bottom that scroll
}

CategoryTreeView::CategoryTreeView(QWidget *parent) : QTreeView(parent), m_scrollTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("TV"));
    setHeaderHidden(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    // Qt's auto-scroll is off because the edge timer below does the scrolling during drags.
    setAutoScroll(false);
    // Editing starts only from the edit key or a click on the node that is already selected.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_scrollTimer, &QTimer::timeout, this, &CategoryTreeView::scrollTick);
}

// The model must be non-null and must outlive the view, since it is stored for every later call
// and is given a callback into this view. A node's folder picture depends on whether it is
// expanded, so each expand or collapse re-announces that node's DecorationRole to repaint its
// picture.
void CategoryTreeView::setConfigModel(ConfigTreeModel *model)
{
    m_model = model;
    setModel(model);
    model->isExpanded = [this](const QModelIndex &index) { return isExpanded(index); };
    auto refresh = [this](const QModelIndex &index) { m_model->dataChanged(index, index, {Qt::DecorationRole}); };
    connect(this, &QTreeView::expanded, this, refresh);
    connect(this, &QTreeView::collapsed, this, refresh);
}

// An empty spot of the viewport gives a default NodeRef, and planDrop then decides whether that
// counts as a valid target.
NodeRef CategoryTreeView::targetAt(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    return index.isValid() ? m_model->nodeAt(index) : NodeRef {};
}

// False when there is no model; otherwise true exactly when planDrop finds a plan for moving
// dragged onto target in the current list.
bool CategoryTreeView::wouldAccept(NodeRef dragged, NodeRef target) const
{
    return m_model && planDrop(m_model->list(), dragged, target).has_value();
}

// QTreeView::startDrag runs the whole drag before it returns, so m_dragged names the dragged node
// throughout and is cleared afterwards. The timer is also stopped here because the drag may end
// outside the viewport, where no drop event stops it.
void CategoryTreeView::startDrag(Qt::DropActions supportedActions)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    m_dragged = m_model->nodeAt(current);
    QTreeView::startDrag(supportedActions);
    m_dragged = {};
    m_scrollTimer->stop();
}

void CategoryTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the tree's own nodes are taken.
    if (event->mimeData() && m_model && event->mimeData()->hasFormat(m_model->mimeTypes().value(0)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CategoryTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int height = viewport()->height();
    // Nearer the edge (or past it) scrolls faster: 75 ms less the distance.
    int distance = -1;
    // Example: with a viewport 400 high and the mouse at y 390, 390 > 380, so distance is 10, the
    // step is +1 and a tick comes every 65 ms. At y 5, distance is 15, the step is -1 and ticks
    // come every 60 ms.
    if (pos.y() < kEdgeBand)
        distance = kEdgeBand - pos.y(), m_scrollStep = -1;
    else if (pos.y() > height - kEdgeBand)
        distance = pos.y() - (height - kEdgeBand), m_scrollStep = 1;
    if (distance >= 0) {
        // Distances of 74 or more all hit the 1 ms floor.
        m_scrollTimer->setInterval(std::max(1, 75 - distance));
        if (!m_scrollTimer->isActive())
            m_scrollTimer->start();
    } else {
        // Leaving both bands stops the scrolling at once.
        m_scrollTimer->stop();
    }
    // The base call draws the drop indicator, and the decision after it overrides the base's own
    // verdict, so the tree's rules alone decide whether the cursor shows a move.
    QTreeView::dragMoveEvent(event);
    if (wouldAccept(draggedNode(), targetAt(pos))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CategoryTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    QTreeView::dragLeaveEvent(event);
}

void CategoryTreeView::dropEvent(QDropEvent *event)
{
    m_scrollTimer->stop();
    const NodeRef target = targetAt(event->position().toPoint());
    const NodeRef dragged = draggedNode();
    // The window moves the node itself; the view must not remove anything.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // The base dropEvent is never called, so the view's dragging state and the drop indicator are
    // cleared here by hand.
    setState(NoState);
    viewport()->update();
    // The rules are checked again at drop time. A refused drop is still accepted, as IgnoreAction,
    // so the source is untouched either way.
    if (wouldAccept(dragged, target))
        emit moveRequested(dragged, target);
}

void CategoryTreeView::keyPressEvent(QKeyEvent *event)
{
    // While a name is being edited, Delete goes to the editor. Otherwise it is only reported
    // through deletePressed, and the listener does the confirming and deleting.
    if (event->key() == Qt::Key_Delete && state() != EditingState) {
        emit deletePressed();
        return;
    }
    QTreeView::keyPressEvent(event);
}

NodeRef CategoryTreeView::draggedNode() const
{
    // A drag always starts from the current node.
    if (m_dragged.category >= 0 || !m_model)
        return m_dragged;
    // Reached when startDrag has recorded no node (a category below zero) and a model exists: this
    // returns the current node, or a default NodeRef when nothing is current.
    return currentIndex().isValid() ? m_model->nodeAt(currentIndex()) : NodeRef {};
}

void CategoryTreeView::scrollTick()
{
    // Each tick moves one single step up or down, by the sign of m_scrollStep. QScrollBar keeps
    // the value inside its range, so ticks at either end change nothing.
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + m_scrollStep * bar->singleStep());
}

} // namespace clipsheaf
