/*
 * Presents the items of an Outline to Qt views as a tree model whose index internal pointers are
 * the CQMTreeItem objects themselves, so index(), parent() and item() translate both ways without
 * any lookup table. The column count, two or three, follows the due-date setting and is held in
 * m_columns. reset() recomputes it inside a model reset, while updateColumns() inserts or removes
 * only the third column. data() serves title, note and due-date text plus the custom roles, and
 * setData() accepts only title edits, truncating them and announcing them with titleEdited. Drag
 * data carries only a marker format.
 */
#include "quillmere/view/outline_model.h"

#include "quillmere/model/outline.h"
#include "quillmere/view/outline_commands.h"

#include <QMimeData>

namespace quillmere {

namespace {
// The single format this model offers for drags; its payload is always left empty.
const char kDragMime[] = "application/x-quillmere-rows";
}

// The initial column count follows the same rule as reset() and updateColumns(): three when due
// dates are shown, otherwise two.
OutlineModel::OutlineModel(Outline &outline, QObject *parent) :
    QAbstractItemModel(parent), m_outline(outline), m_columns(outline.settings().showDueDates() ? 3 : 2)
{
}

CQMTreeItem *OutlineModel::item(const QModelIndex &index) const
{
    // Every index made here stores its item pointer, so a valid index maps straight back; an
    // invalid index maps to null, which callers read as the root or as no item.
    return index.isValid() ? static_cast<CQMTreeItem *>(index.internalPointer()) : nullptr;
}

QModelIndex OutlineModel::indexOf(const CQMTreeItem *item, int column) const
{
    // The root and parentless items have no row of their own, so they map to the invalid index
    // that Qt uses for the top of the tree.
    if (!item || item == m_outline.root() || !item->parent())
        return {};
    return createIndex(item->row(), column, const_cast<CQMTreeItem *>(item));
}

void OutlineModel::reset()
{
    // m_columns changes between begin and end, so views re-query columnCount() only once the reset
    // is announced.
    beginResetModel();
    m_columns = m_outline.settings().showDueDates() ? 3 : 2;
    endResetModel();
}

void OutlineModel::refresh()
{
    // The views paint from the items; one signal over the top level makes
    // them repaint every visible row.
    if (m_outline.root()->childCount() > 0)
        emit dataChanged(index(0, 0), index(m_outline.root()->childCount() - 1, m_columns - 1));
    // layoutChanged is sent even when the root has no children, so the views redo their layout in
    // every case.
    emit layoutChanged();
}

void OutlineModel::updateColumns()
{
    const int wanted = m_outline.settings().showDueDates() ? 3 : 2;
    if (wanted == m_columns)
        return;
    // Growing from 2 to 3 inserts column 2 (m_columns to wanted-1), and shrinking from 3 to 2
    // removes column 2 (wanted to m_columns-1); m_columns changes between begin and end so
    // columnCount() already reports the new count when views react.
    if (wanted > m_columns) {
        beginInsertColumns({}, m_columns, wanted - 1);
        m_columns = wanted;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, wanted, m_columns - 1);
        m_columns = wanted;
        endRemoveColumns();
    }
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex &parent) const
{
    // An invalid parent stands for the root, so top-level rows are the root's children.
    const CQMTreeItem *p = parent.isValid() ? item(parent) : m_outline.root();
    // Out-of-range requests give an invalid index, e.g. column 2 while due dates are hidden and
    // m_columns is 2.
    if (!p || row < 0 || row >= p->childCount() || column < 0 || column >= m_columns)
        return {};
    return createIndex(row, column, p->child(row));
}

QModelIndex OutlineModel::parent(const QModelIndex &index) const
{
    const CQMTreeItem *i = item(index);
    if (!i)
        return {};
    // indexOf() turns the root into the invalid index, so top-level items report no parent.
    return indexOf(i->parent());
}

int OutlineModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 carries children, as Qt expects of tree models.
    if (parent.column() > 0)
        return 0;
    const CQMTreeItem *p = parent.isValid() ? item(parent) : m_outline.root();
    return p ? p->childCount() : 0;
}

int OutlineModel::columnCount(const QModelIndex &) const
{
    return m_columns;
}

bool OutlineModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant OutlineModel::data(const QModelIndex &index, int role) const
{
    CQMTreeItem *i = item(index);
    if (!i)
        return {};
    // ItemRole hands the raw item pointer to the delegate, whatever the column.
    if (role == ItemRole)
        return QVariant::fromValue(static_cast<void *>(i));
    switch (index.column()) {
    case TitleColumn:
        if (role == Qt::EditRole)
            return i->titleText();
        if (role == Qt::DisplayRole)
            return i->title().isEmpty() ? QStringLiteral("- Empty -") : i->titleText();
        if (role == Qt::ToolTipRole && i->hasNote())
            return i->noteText();
        break;
    case NoteColumn:
        if (role == Qt::ToolTipRole && i->hasNote())
            return i->noteText();
        break;
    case DueDateColumn:
        if (role == Qt::DisplayRole) {
            // A project branch shows the span of its descendants' dates,
            // kept in the branch itself.
            if (m_outline.settings().isProject() && i->childCount() > 0)
                OutlineCommands::takeOverBranchDates(i);
            // Empty date text becomes a dash so the cell is never blank.
            const QString text = i->dueDateShortText();
            return text.isEmpty() ? QStringLiteral("-") : text;
        }
        // OverdueRole and RepeatRole give the delegate the state it needs for drawing the date.
        if (role == OverdueRole)
            return i->isOverdue();
        if (role == RepeatRole)
            return i->repeatType() != CQMTreeItem::RepeatNone;
        if (role == Qt::ToolTipRole)
            return i->dueDateLongText();
        break;
    default:
        break;
    }
    return {};
}

bool OutlineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    CQMTreeItem *i = item(index);
    if (!i || role != Qt::EditRole || index.column() != TitleColumn)
        return false;
    QString text = value.toString();
    // Input is cut to MaxTitleLength (255) before the comparison, so pasting 300 characters keeps
    // the first 255.
    text.truncate(MaxTitleLength);
    // An unchanged title succeeds without any signal, so nothing is marked modified.
    if (text == i->titleText())
        return true;
    i->setTitleText(text);
    emit dataChanged(index, index);
    // The view listens for titleEdited to mark the document modified.
    emit titleEdited(i);
    return true;
}

QVariant OutlineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TitleColumn:
        return QStringLiteral("Title");
    case NoteColumn:
        return QStringLiteral("Note");
    case DueDateColumn:
        return QStringLiteral("Due Date");
    default:
        return {};
    }
}

Qt::ItemFlags OutlineModel::flags(const QModelIndex &index) const
{
    // The invalid index, standing for the root, only accepts drops.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    // Only titles are editable in place; the note and date cells open the details dialog from the
    // view instead.
    if (index.column() == TitleColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

QStringList OutlineModel::mimeTypes() const
{
    return {QString::fromLatin1(kDragMime)};
}

QMimeData *OutlineModel::mimeData(const QModelIndexList &) const
{
    // The rows travel inside the view only; the view knows which they are.
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(kDragMime), QByteArray());
    return mime;
}

} // namespace quillmere
