#pragma once

#include <QAbstractItemModel>

namespace quillmere {

class CQMTreeItem;
class Outline;

// The outline as a Qt item model: one row per item below its parent, the
// title column, the "Note" column and, when the tree shows due dates, the
// "Due Date" column. Structural commands change the outline and then call
// reset(); attribute changes call refresh().
class OutlineModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Column { TitleColumn = 0, NoteColumn = 1, DueDateColumn = 2 };
    enum Role { ItemRole = Qt::UserRole + 1, OverdueRole, RepeatRole };
    static constexpr int MaxTitleLength = 255;

    explicit OutlineModel(Outline &outline, QObject *parent = nullptr);

    Outline &outline() { return m_outline; }
    CQMTreeItem *item(const QModelIndex &index) const;
    QModelIndex indexOf(const CQMTreeItem *item, int column = 0) const;

    void reset();
    // Tells the views that every row may look different (icons, dates).
    void refresh();
    // Called when the due-date setting changed: the column appears or goes.
    void updateColumns();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

signals:
    // A title was typed into the in-place editor.
    void titleEdited(CQMTreeItem *item);

private:
    Outline &m_outline;
    int m_columns;
};

} // namespace quillmere
