/*
 * Paints and edits the outline's rows. zones() lays out a title cell from left to right: an
 * optional priority picture, the item icon, optional numbering, then the title. paintTitle,
 * sizeHint and updateEditorGeometry all use it, so painting, size and editor placement agree. The
 * note column draws a centred icon, and the due-date column draws text with an overdue mark, bold
 * and underline. Title editing uses a private QPlainTextEdit that writes every change straight to
 * the model, while eventFilter turns Enter, Tab, Shift+Tab and Escape into editorKey signals and
 * Ctrl+Enter into a line break.
 */
#include "quillmere/view/outline_delegate.h"

#include "quillmere/model/numbering.h"
#include "quillmere/model/qm_tree_item.h"
#include "quillmere/model/tree_settings.h"
#include "quillmere/view/item_images.h"
#include "quillmere/view/outline_model.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace quillmere {

namespace {

// Space between the item icon and the numbering or title.
constexpr int Gap = 3;

QString expandTabs(QString text)
{
    // Each tab becomes four spaces. paintTitle and sizeHint both expand tabs this way, so the
    // measured width matches the drawn text.
    return text.replace(QLatin1Char('\t'), QStringLiteral("    "));
}

// The multi-line title editor: the typed text becomes the title at once;
// a character past the 255th is taken back with a beep.
class TitleEditor : public QPlainTextEdit {
public:
    TitleEditor(QWidget *parent, const OutlineDelegate *delegate, QPersistentModelIndex index) :
        QPlainTextEdit(parent), m_delegate(delegate), m_index(std::move(index))
    {
        setObjectName(QStringLiteral("edtTitle"));
        setFrameShape(QFrame::Box);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTabChangesFocus(false);
        document()->setDocumentMargin(1);
        connect(this, &QPlainTextEdit::textChanged, this, &TitleEditor::onChanged);
    }

    void load(const QString &text)
    {
        // The flag keeps onChanged from writing the loaded text back to the model.
        m_loading = true;
        setPlainText(text);
        // Everything is selected so the first keystroke replaces the title.
        selectAll();
        m_loading = false;
    }

private:
    void onChanged()
    {
        if (m_loading)
            return;
        QString text = toPlainText();
        // The excess is removed from just left of the cursor, so the most recently typed or pasted
        // characters go. For example, text 5 characters over the limit loses the 5 before the
        // cursor.
        if (text.size() > OutlineModel::MaxTitleLength) {
            // Removing text fires textChanged again; the flag stops that nested call.
            m_loading = true;
            QTextCursor c = textCursor();
            const int excess = int(text.size()) - OutlineModel::MaxTitleLength;
            c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, excess);
            c.removeSelectedText();
            setTextCursor(c);
            m_loading = false;
            emit m_delegate->titleTooLong();
            text = toPlainText();
        }
        // A persistent index becomes invalid if its row is removed; then nothing is written.
        if (m_index.isValid())
            const_cast<QAbstractItemModel *>(m_index.model())->setData(m_index, text, Qt::EditRole);
    }

    const OutlineDelegate *m_delegate;
    QPersistentModelIndex m_index;
    bool m_loading = false;
};

} // namespace

OutlineDelegate::OutlineDelegate(const TreeSettings &settings, QObject *parent) :
    QStyledItemDelegate(parent), m_settings(settings)
{
}

OutlineDelegate::Zones OutlineDelegate::zones(const QRect &cell, const CQMTreeItem &item, const QFont &font) const
{
    Zones z;
    // One pixel of margin on the left and top.
    int x = cell.left() + 1;
    const int top = cell.top() + 1;
    if (m_settings.showPriorities()) {
        z.priority = QRect(x, top, ItemImages::PriorityWidth, ItemImages::IconHeight);
        x += ItemImages::PriorityWidth + 1;
    }
    z.icon = QRect(x, top, ItemImages::IconWidth, ItemImages::IconHeight);
    x += ItemImages::IconWidth + Gap;
    if (m_settings.showNumbering()) {
        const QFontMetrics fm(font);
        // Numbering is measured in the row's font with the same text that paintTitle draws.
        const int w = fm.horizontalAdvance(Numbering::simple(item, m_settings, true));
        z.numbering = QRect(x, cell.top(), w, cell.height());
        x += w;
    }
    // The title runs to the cell's right edge, and is never given a negative width.
    z.title = QRect(x, cell.top(), std::max(0, cell.right() - x), cell.height());
    return z;
}

void OutlineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *item = static_cast<const CQMTreeItem *>(index.internalPointer());
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // Text and icon are cleared so the style paints only the background and selection; the
    // delegate draws the contents itself.
    opt.text.clear();
    opt.icon = QIcon();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    // An index without an item gets only the background.
    if (!item)
        return;
    const bool selected = option.state & QStyle::State_Selected;
    const QColor textColour = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);

    switch (index.column()) {
    case OutlineModel::TitleColumn:
        paintTitle(painter, opt, *item, index.data(Qt::DisplayRole).toString());
        break;
    case OutlineModel::NoteColumn:
        if (item->hasNote() && !item->note().isEmpty()) {
            const QPixmap pm = ItemImages::noteIcon();
            // The icon is centred horizontally, 1 pixel from the top, and only when the flag is
            // set and the note has text.
            painter->drawPixmap(option.rect.left() + (option.rect.width() - pm.width()) / 2, option.rect.top() + 1, pm);
        }
        break;
    case OutlineModel::DueDateColumn: {
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool overdue = index.data(OutlineModel::OverdueRole).toBool();
        QFont f = option.font;
        QRect r = option.rect.adjusted(4, 0, -2, 0);
        painter->save();
        painter->setPen(textColour);
        // Overdue dates get a "!" in the row's font, and the date moves right by the mark's width
        // plus 2.
        if (overdue) {
            painter->setFont(f);
            const QString mark = QStringLiteral("!");
            painter->drawText(r, Qt::AlignLeft | Qt::AlignTop, mark);
            r.setLeft(r.left() + QFontMetrics(f).horizontalAdvance(mark) + 2);
        }
        // A "-" (no date) keeps the plain font; other dates are bold unless overdue, and
        // underlined when they repeat.
        if (text != QLatin1String("-")) {
            f.setBold(!overdue);
            f.setUnderline(index.data(OutlineModel::RepeatRole).toBool());
        }
        painter->setFont(f);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
        painter->restore();
        break;
    }
    default:
        break;
    }
}

void OutlineDelegate::paintTitle(QPainter *painter, const QStyleOptionViewItem &option, const CQMTreeItem &item,
                                 const QString &text) const
{
    const Zones z = zones(option.rect, item, option.font);
    const bool project = m_settings.isProject();
    if (!z.priority.isEmpty())
        painter->drawPixmap(z.priority.topLeft(), ItemImages::priority(item.priority()));
    painter->drawPixmap(z.icon.topLeft(), ItemImages::icon(item.imageIndex(project)));
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    if (!z.numbering.isEmpty())
        painter->drawText(z.numbering, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          Numbering::simple(item, m_settings, true));
    const bool empty = item.title().isEmpty();
    // An empty title is drawn in the placeholder colour unless the row is selected.
    if (empty && !selected)
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
    painter->drawText(z.title.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, expandTabs(text));
    painter->restore();
}

QSize OutlineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *item = static_cast<const CQMTreeItem *>(index.internalPointer());
    const QFontMetrics fm(option.font);
    const int iconHeight = ItemImages::IconHeight + 2;
    // Other columns ask for width 60 and a height of at least icon height plus 2.
    if (!item || index.column() != OutlineModel::TitleColumn)
        return QSize(60, std::max(iconHeight, fm.height() + 2));
    const QString text = expandTabs(index.data(Qt::DisplayRole).toString());
    // The huge rectangle stops any wrapping, so each line of a multi-line title adds height.
    const QRect bounds = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
    // A dummy cell at x 0 makes z.title.left() the width of everything before the title. With
    // priorities and numbering off, that is 1 + 20 + 3 = 24.
    const Zones z = zones(QRect(0, 0, 100000, 10), *item, option.font);
    return QSize(z.title.left() + bounds.width() + 8, std::max(iconHeight, bounds.height() + 3));
}

QWidget *OutlineDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // Only the title column is editable; null means no editor opens.
    if (index.column() != OutlineModel::TitleColumn)
        return nullptr;
    // editingStarted is emitted before the editor exists.
    emit editingStarted(index);
    auto *editor = new TitleEditor(parent, this, QPersistentModelIndex(index));
    return editor;
}

void OutlineDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *e = static_cast<TitleEditor *>(editor);
    // The editor has already written each change to the model, and the view calls this again when
    // that data changes. Reloading only on a difference, or an empty document, keeps typing from
    // re-selecting all the text.
    if (e->toPlainText() != index.data(Qt::EditRole).toString() || e->document()->isEmpty())
        e->load(index.data(Qt::EditRole).toString());
}

void OutlineDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The final commit writes the whole text once more.
    model->setData(index, static_cast<QPlainTextEdit *>(editor)->toPlainText(), Qt::EditRole);
}

void OutlineDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    const auto *item = static_cast<const CQMTreeItem *>(index.internalPointer());
    if (!item)
        return;
    const Zones z = zones(option.rect, *item, option.font);
    auto *e = static_cast<QPlainTextEdit *>(editor);
    const QFontMetrics fm(option.font);
    // The editor grows with its line count: 3 lines at a line spacing of 15 give 51 pixels, and it
    // is never shorter than the row.
    const int lines = std::max(1, e->document()->blockCount());
    const int height = std::max(option.rect.height(), lines * fm.lineSpacing() + 6);
    // The editor starts 2 pixels left of the title zone and is at least 80 pixels wide.
    editor->setGeometry(QRect(z.title.left() - 2, option.rect.top(), std::max(80, z.title.width() + 2), height));
}

bool OutlineDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad bit is masked so numpad Enter acts like Return.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        auto *editor = qobject_cast<QPlainTextEdit *>(object);
        // Ctrl+Enter breaks the line only inside a QPlainTextEdit; the filter also sees other
        // objects.
        if (enter && mods == Qt::ControlModifier && editor) {
            editor->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        // Plain Enter asks for a new branch and Shift+Enter for a new leaf; both keys are
        // consumed.
        if (enter && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
            emit editorKey(mods == Qt::NoModifier ? EditorKey::NewBranch : EditorKey::NewLeaf);
            return true;
        }
        if (key->key() == Qt::Key_Tab && mods == Qt::NoModifier) {
            emit editorKey(EditorKey::Indent);
            return true;
        }
        // Shift+Tab can arrive as Backtab or as Tab with Shift, so both outdent.
        if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && mods == Qt::ShiftModifier)) {
            emit editorKey(EditorKey::Outdent);
            return true;
        }
        // Escape is consumed and reported as End, so the base class's own Escape handling does not
        // run.
        if (key->key() == Qt::Key_Escape) {
            emit editorKey(EditorKey::End);
            return true;
        }
    }
    // All other events, including focus changes, go to the base class.
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace quillmere
