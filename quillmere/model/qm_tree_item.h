#pragma once

#include "quillmere/model/item_attributes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace quillmere {

// One outline item: title, note and the attribute block, plus its place in
// the tree (parent, ordered children, expanded state). An outline's items
// hang below an invisible root item, so a top-level item's parent is the
// root and only the root has no parent. Titles and notes are the bytes of
// the handheld's character set with CR LF line breaks; a null array means
// "none".
class CQMTreeItem {
public:
    enum RepeatType { RepeatNone, RepeatDaily, RepeatWeekly, RepeatMonthlyByDay, RepeatMonthlyByDate, RepeatYearly };

    static constexpr int NoteImage = 35;

    CQMTreeItem();
    // Attribute rule: the block is taken over whole only when it passes the
    // start-date test, else the defaults stay. Title and note are in stored
    // form (LF) and are converted; an empty note leaves the item without one.
    CQMTreeItem(const ItemAttributes *block, QByteArrayView title, QByteArrayView note);
    ~CQMTreeItem();
    CQMTreeItem(const CQMTreeItem &) = delete;
    CQMTreeItem &operator=(const CQMTreeItem &) = delete;

    // Texts.
    const QByteArray &title() const { return m_title; }
    const QByteArray &note() const { return m_note; }
    // Stores a converted copy (LF to CR LF), null for empty text. Text after
    // an embedded NUL is dropped, as the stored form cannot carry it.
    void setTitle(QByteArrayView text);
    // A null text removes the note; any other text is stored (converted when
    // convert is set and the text is not empty) and sets the has-note flag.
    void setNote(const QByteArray &text, bool convert);
    void removeNote() { setNote(QByteArray(), false); }
    bool hasNote() const { return !m_note.isNull(); }
    QByteArray titleForStorage() const;
    QByteArray noteForStorage() const;
    // Display forms: decoded from the 8-bit character set, with LF line
    // breaks. The setters take such text back (characters the character set
    // lacks become '?'); text -> setter -> text is an identity.
    QString titleText() const;
    QString noteText() const;
    void setTitleText(const QString &text);
    // Empty text removes the note.
    void setNoteText(const QString &text);

    // Attributes.
    const ItemAttributes &attributes() const { return m_attr; }
    quint16 flags() const { return m_attr.flags; }
    void setFlags(quint16 flags) { m_attr.flags = flags; }
    int priority() const { return (m_attr.flags & ItemFlag::PriorityMask) + 1; }
    bool setPriority(int priority);
    int repeatType() const { return (m_attr.flags & ItemFlag::RepeatMask) >> ItemFlag::RepeatShift; }
    bool setRepeatType(int type);
    bool isAction() const { return m_attr.flags & ItemFlag::Action; }
    void setAction(bool on);
    int completion() const { return m_attr.completion; }
    // 0..100; other values are ignored.
    bool setCompletion(int percent);
    quint16 startDate() const { return m_attr.startDate; }
    quint16 dueDate() const { return m_attr.dueDate; }
    quint16 endRepeatDate() const { return m_attr.endRepeatDate; }
    void setStartDate(quint16 date) { m_attr.startDate = date; }
    void setDueDate(quint16 date) { m_attr.dueDate = date; }
    void setEndRepeatDate(quint16 date) { m_attr.endRepeatDate = date; }
    int repeatInterval() const { return m_attr.repeatInterval; }
    // The "Every:" count as shown and edited: a stored 0 means 1.
    int repeatEvery() const { return m_attr.repeatInterval ? m_attr.repeatInterval : 1; }
    void setRepeatInterval(quint8 every) { m_attr.repeatInterval = every; }
    int repeatDay() const { return m_attr.repeatDay; }
    void setRepeatDay(quint8 day) { m_attr.repeatDay = day; }
    bool hasStartDate() const { return m_attr.startDate != HandheldDate::None; }
    bool hasDueDate() const { return m_attr.dueDate != HandheldDate::None; }
    // Sibling position, child count and level as last read or written.
    void setStoredPlace(quint16 siblingPosition, quint16 childCount, quint8 level);

    // Tree.
    CQMTreeItem *parent() const { return m_parent; }
    int childCount() const { return int(m_children.size()); }
    CQMTreeItem *child(int index) const { return m_children[size_t(index)].get(); }
    // 0-based position among the siblings; -1 without parent.
    int row() const;
    CQMTreeItem *insertChild(int index, std::unique_ptr<CQMTreeItem> item);
    CQMTreeItem *appendChild(std::unique_ptr<CQMTreeItem> item);
    std::unique_ptr<CQMTreeItem> takeChild(int index);
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded) { m_expanded = expanded; }
    // Live depth: 0 for a top-level item.
    int level() const;

    // Derived values.
    // In a project tree: some descendant is an action item.
    bool isProjectBranch() const;
    int standardImageIndex() const;
    int projectImageIndex() const;
    int imageIndex(bool projectTree) const { return projectTree ? projectImageIndex() : standardImageIndex(); }
    QString startDateText() const;
    // Both texts are empty unless start and due date are set.
    QString dueDateLongText() const;
    QString dueDateShortText(const QDate &today = QDate::currentDate()) const;
    bool isOverdue(quint16 today = HandheldDate::today()) const;
    bool passesPurgeTest(quint16 date) const;

private:
    ItemAttributes m_attr;
    QByteArray m_title;
    QByteArray m_note;
    CQMTreeItem *m_parent = nullptr;
    std::vector<std::unique_ptr<CQMTreeItem>> m_children;
    mutable int m_rowHint = 0;
    bool m_expanded = false;
};

} // namespace quillmere
