#pragma once

#include "clipsheaf/model/paste_list.h"

#include <QTreeView>

class QTimer;

namespace clipsheaf {

class ConfigTreeModel;

// The category tree: drags a node onto another and asks the window to move
// it when the tree's rules allow; scrolls while the mouse is dragged near
// its top or bottom edge, faster the further out it is.
class CategoryTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit CategoryTreeView(QWidget *parent = nullptr);
    void setConfigModel(ConfigTreeModel *model);

    // The drop the tree would perform for a node dropped at a point.
    bool wouldAccept(NodeRef dragged, NodeRef target) const;

signals:
    void moveRequested(clipsheaf::NodeRef dragged, clipsheaf::NodeRef target);
    void deletePressed();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    NodeRef targetAt(const QPoint &pos) const;
    NodeRef draggedNode() const;
    void scrollTick();

    ConfigTreeModel *m_model = nullptr;
    NodeRef m_dragged;
    QTimer *m_scrollTimer;
    int m_scrollStep = 0;
};

} // namespace clipsheaf
