#pragma once

#include <QStyledItemDelegate>

namespace quillmere {

class CQMTreeItem;
class TreeSettings;

// Draws the outline rows (priority picture, icon, numbering, wrapped title;
// the note icon; the due date) and makes the in-place title editor. The
// hit zones of a title cell come from the same layout as the painting.
class OutlineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit OutlineDelegate(const TreeSettings &settings, QObject *parent = nullptr);

    struct Zones {
        QRect priority; // empty when priorities are hidden
        QRect icon;
        QRect numbering; // the strip that opens the number-style menu
        QRect title;
    };
    Zones zones(const QRect &cell, const CQMTreeItem &item, const QFont &font) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // The editor keys that are outline commands.
    enum class EditorKey { NewBranch, NewLeaf, Indent, Outdent, End };

signals:
    void editingStarted(const QModelIndex &index) const;
    void editorKey(EditorKey key) const;
    void titleTooLong() const;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void paintTitle(QPainter *painter, const QStyleOptionViewItem &option, const CQMTreeItem &item,
                    const QString &text) const;

    const TreeSettings &m_settings;
};

} // namespace quillmere
