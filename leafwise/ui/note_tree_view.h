#pragma once

#include <QTreeView>

namespace leafwise {

// The note tree control: the tree's keyboard commands, a right click that
// selects before the menu, and drag-move of a node onto another (Shift:
// just below it, Ctrl: just above it, otherwise inside it). The view only
// reports what the user asked for; the window decides and edits.
class NoteTreeView : public QTreeView {
    Q_OBJECT

public:
    enum class Key { Delete, Parent, NewSibling, NewChild };

    explicit NoteTreeView(QWidget *parent = nullptr);

signals:
    void keyCommand(leafwise::NoteTreeView::Key key);
    void contextMenuAt(const QModelIndex &index, const QPoint &globalPos);
    // Drop position: 0 inside, 1 just below, 2 just above.
    void nodeDropped(const QString &sourceKey, const QModelIndex &target, int position);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

} // namespace leafwise
