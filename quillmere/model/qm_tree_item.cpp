/*
 * Implements one outline item. Titles and notes are trimmed at NUL and converted between
 * line-break forms. Priority, repeat and action live as bits in the attribute flags. Each item
 * owns its children and points to its parent without owning it. Icon indexes, date texts and the
 * overdue and purge tests are derived from these fields.
 */
#include "quillmere/model/qm_tree_item.h"

#include "quillmere/model/line_breaks.h"
#include "platform/core/text_codec.h"

#include <algorithm>

namespace quillmere {

namespace {

QByteArrayView upToNul(QByteArrayView text)
{
    const qsizetype nul = text.indexOf('\0');
    // Text without a NUL is returned whole.
    return nul < 0 ? text : text.first(nul);
}

} // namespace

CQMTreeItem::CQMTreeItem() = default;

CQMTreeItem::CQMTreeItem(const ItemAttributes *block, QByteArrayView title, QByteArrayView note)
{
    // A null block, or one failing the start-date test, leaves the defaults: zero flags and None
    // dates.
    if (block && block->passesStartDateTest())
        m_attr = *block;
    setTitle(title);
    // A non-empty note arrives in stored form and is converted to CR LF.
    if (!note.isEmpty())
        setNote(note.toByteArray(), true);
}

CQMTreeItem::~CQMTreeItem()
{
    // Unlinks the subtree without recursion, so a deeply nested outline
    // cannot exhaust the stack.
    std::vector<std::unique_ptr<CQMTreeItem>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<CQMTreeItem> node = std::move(pending.back());
        pending.pop_back();
        // Children are moved into the pending list before node is freed at the end of the
        // iteration, so each item's own destructor finds no children.
        for (auto &c : node->m_children)
            pending.push_back(std::move(c));
        node->m_children.clear();
    }
}

void CQMTreeItem::setTitle(QByteArrayView text)
{
    text = upToNul(text);
    // An empty title, including one emptied by a leading NUL, is kept as a null array.
    m_title = text.isEmpty() ? QByteArray() : LineBreaks::toMemory(text);
}

void CQMTreeItem::setNote(const QByteArray &text, bool convert)
{
    // Note and flag are cleared first, so a null text leaves the item with no note.
    m_note = QByteArray();
    m_attr.flags &= ~ItemFlag::HasNote;
    if (text.isNull())
        return;
    const QByteArrayView bytes = upToNul(text);
    if (convert && !bytes.isEmpty())
        m_note = LineBreaks::toMemory(bytes);
    else
        m_note = bytes.isEmpty() ? QByteArray("") : bytes.toByteArray();
    m_attr.flags |= ItemFlag::HasNote;
}

QByteArray CQMTreeItem::titleForStorage() const
{
    // Shares the held text when there is no line break to convert.
    return m_title.contains('\r') ? LineBreaks::toStorage(m_title) : m_title;
}

QByteArray CQMTreeItem::noteForStorage() const
{
    return m_note.contains('\r') ? LineBreaks::toStorage(m_note) : m_note;
}

QString CQMTreeItem::titleText() const
{
    // Decodes the stored form, so display text carries LF line breaks.
    return platform::Cp1252::toUnicode(titleForStorage());
}

QString CQMTreeItem::noteText() const
{
    return platform::Cp1252::toUnicode(noteForStorage());
}

void CQMTreeItem::setTitleText(const QString &text)
{
    setTitle(platform::Cp1252::fromUnicode(text));
}

void CQMTreeItem::setNoteText(const QString &text)
{
    if (text.isEmpty())
        removeNote();
    else
        setNote(platform::Cp1252::fromUnicode(text), true);
}

bool CQMTreeItem::setPriority(int priority)
{
    if (priority < 1 || priority > 5)
        return false;
    // Priorities 1 to 5 are stored as 0 to 4 in the low three bits; priority 3 stores 2.
    m_attr.flags = quint16((m_attr.flags & ~ItemFlag::PriorityMask) | (priority - 1));
    return true;
}

bool CQMTreeItem::setRepeatType(int type)
{
    if (type < RepeatNone || type > RepeatYearly)
        return false;
    // The type occupies bits 8 to 10; RepeatWeekly (2) sets 0x0200.
    m_attr.flags = quint16((m_attr.flags & ~ItemFlag::RepeatMask) | (type << ItemFlag::RepeatShift));
    return true;
}

void CQMTreeItem::setAction(bool on)
{
    if (on)
        m_attr.flags |= ItemFlag::Action;
    else
        m_attr.flags &= ~ItemFlag::Action;
}

bool CQMTreeItem::setCompletion(int percent)
{
    if (percent < 0 || percent > 100)
        return false;
    m_attr.completion = quint8(percent);
    return true;
}

void CQMTreeItem::setStoredPlace(quint16 siblingPosition, quint16 childCount, quint8 level)
{
    // Only the recorded values change; the item's real place in the tree is untouched.
    m_attr.siblingPosition = siblingPosition;
    m_attr.childCount = childCount;
    m_attr.level = level;
}

int CQMTreeItem::row() const
{
    if (!m_parent)
        return -1;
    const auto &siblings = m_parent->m_children;
    // The hint goes stale when earlier siblings are inserted or taken. It is trusted only when in
    // range and pointing at this item; otherwise a linear search refreshes it.
    if (m_rowHint >= 0 && size_t(m_rowHint) < siblings.size() && siblings[size_t(m_rowHint)].get() == this)
        return m_rowHint;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto &s) { return s.get() == this; });
    m_rowHint = int(it - siblings.begin());
    return m_rowHint;
}

CQMTreeItem *CQMTreeItem::insertChild(int index, std::unique_ptr<CQMTreeItem> item)
{
    // An out-of-range index is clamped: -3 inserts first, a too-large index appends.
    index = std::clamp(index, 0, childCount());
    item->m_parent = this;
    // Later siblings' hints become stale here; row() corrects them on demand.
    item->m_rowHint = index;
    CQMTreeItem *raw = item.get();
    m_children.insert(m_children.begin() + index, std::move(item));
    return raw;
}

CQMTreeItem *CQMTreeItem::appendChild(std::unique_ptr<CQMTreeItem> item)
{
    return insertChild(childCount(), std::move(item));
}

std::unique_ptr<CQMTreeItem> CQMTreeItem::takeChild(int index)
{
    // The index must lie in 0 to childCount() - 1.
    std::unique_ptr<CQMTreeItem> item = std::move(m_children[size_t(index)]);
    m_children.erase(m_children.begin() + index);
    // The taken item has no parent, so its row() returns -1 until it is inserted again.
    item->m_parent = nullptr;
    return item;
}

int CQMTreeItem::level() const
{
    int depth = 0;
    // The root is not counted, so a top-level item and the root itself are both level 0, and a
    // grandchild of the root is 1.
    for (const CQMTreeItem *p = m_parent; p && p->m_parent; p = p->m_parent)
        ++depth;
    return depth;
}

bool CQMTreeItem::isProjectBranch() const
{
    // Only descendants are searched, not the item itself, depth first, stopping at the first
    // action.
    std::vector<const CQMTreeItem *> pending;
    for (const auto &c : m_children)
        pending.push_back(c.get());
    while (!pending.empty()) {
        const CQMTreeItem *node = pending.back();
        pending.pop_back();
        if (node->isAction())
            return true;
        for (const auto &c : node->m_children)
            pending.push_back(c.get());
    }
    return false;
}

int CQMTreeItem::standardImageIndex() const
{
    const int branch = m_children.empty() ? 0 : 14;
    if (!isAction())
        return 7 + branch;
    // A regular item is 7, an action 8, and an action above 90 percent 9; items with children add
    // 14, so an action at 95 percent with children gives 23.
    return (completion() > 90 ? 9 : 8) + branch;
}

int CQMTreeItem::projectImageIndex() const
{
    // Here a branch means an action descendant, not merely children.
    const int branch = isProjectBranch() ? 14 : 0;
    if (!isAction())
        return 7 + branch;
    // A damaged file may hold more than 100 percent; stay within the images.
    return 10 + std::min(completion(), 100) / 10 + branch;
}

QString CQMTreeItem::startDateText() const
{
    return HandheldDate::longText(m_attr.startDate);
}

QString CQMTreeItem::dueDateLongText() const
{
    // A due date is shown only when a start date is set too.
    if (!hasStartDate() || !hasDueDate())
        return {};
    return HandheldDate::longText(m_attr.dueDate);
}

QString CQMTreeItem::dueDateShortText(const QDate &today) const
{
    if (!hasStartDate() || !hasDueDate())
        return {};
    return HandheldDate::shortText(m_attr.dueDate, today);
}

bool CQMTreeItem::isOverdue(quint16 today) const
{
    // An item without a start date is never overdue. Because None compares later than any date, a
    // missing due date is never overdue either.
    return hasStartDate() && HandheldDate::compare(m_attr.dueDate, today) < 0;
}

bool CQMTreeItem::passesPurgeTest(quint16 date) const
{
    // Only actions at 100 percent can be purged. Without a start date the due date is not checked;
    // otherwise it must be before the given date.
    if (!isAction() || completion() != 100)
        return false;
    return !hasStartDate() || HandheldDate::compare(m_attr.dueDate, date) < 0;
}

} // namespace quillmere
