#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <array>

namespace quillmere {

// The outline-wide settings kept in the database's header record and name.
// Flag setters return whether the value changed, so the view knows when to
// mark the document modified and refresh icons.
class TreeSettings {
public:
    enum Flag : quint16 {
        ShowPriorities = 0x0001,
        ShowNumbering = 0x0002,
        ShowDueDates = 0x0004,
        Project = 0x0100,
        NewItemsAreActions = 0x0200,
        NewOutlineMark = 0x8000,
    };
    enum NumberStyle { Digits = 0, LowerLetters = 1, UpperLetters = 2 };

    static constexpr quint16 DefaultFlags = 0x8206;
    static constexpr int StyleLevels = 8;
    static constexpr int ReservedWords = 5;
    static constexpr int NameSize = 32;
    static constexpr QByteArrayView NamePrefix = "QM_";

    TreeSettings();

    quint16 flags() const { return m_flags; }
    void setFlags(quint16 flags) { m_flags = flags; }
    bool isProject() const { return m_flags & Project; }
    bool showDueDates() const { return m_flags & ShowDueDates; }
    bool showNumbering() const { return m_flags & ShowNumbering; }
    bool showPriorities() const { return m_flags & ShowPriorities; }
    bool newItemsAreActions() const { return m_flags & NewItemsAreActions; }
    bool setProject(bool on) { return setFlag(Project, on); }
    bool setShowDueDates(bool on) { return setFlag(ShowDueDates, on); }
    bool setShowNumbering(bool on) { return setFlag(ShowNumbering, on); }
    bool setShowPriorities(bool on) { return setFlag(ShowPriorities, on); }
    bool setNewItemsAreActions(bool on) { return setFlag(NewItemsAreActions, on); }

    // Levels outside 0..7 read as digits; the setter ignores them and
    // styles other than the three known ones.
    int numberStyle(int level) const;
    bool setNumberStyle(int level, int style);
    quint8 rawNumberStyle(int level) const { return m_styles[size_t(level)]; }
    void setRawNumberStyle(int level, quint8 style) { m_styles[size_t(level)] = style; }

    quint16 topLevelCount() const { return m_topLevelCount; }
    void setTopLevelCount(quint16 count) { m_topLevelCount = count; }
    quint16 reservedWord(int index) const { return m_reserved[size_t(index)]; }
    void setReservedWord(int index, quint16 value) { m_reserved[size_t(index)] = value; }

    // In stored form (LF line breaks); null when there is none.
    const QByteArray &treeNote() const { return m_treeNote; }
    void setTreeNote(const QByteArray &note);
    // Takes an edited text: every CR directly followed by LF is dropped.
    void setTreeNoteFromEditor(QByteArrayView text);

    // The attribute byte of the header record, upper bits included.
    quint8 categoryByte() const { return m_category; }
    void setCategoryByte(quint8 value) { m_category = value; }
    int categoryIndex() const { return m_category & 0x0F; }
    // Stores the plain index, as the tree details dialog does.
    void setCategoryIndex(int index);

    // The 32 name bytes as held (NUL-padded).
    const QByteArray &databaseName() const { return m_name; }
    // Takes up to 32 bytes, padding with NULs.
    void setDatabaseName(QByteArrayView bytes);
    bool hasDatabaseName() const { return m_name.at(0) != '\0'; }
    // The name up to its NUL without a leading "QM_".
    QByteArray treeName() const;
    QString treeNameText() const;
    // "QM_" + name (no second prefix), cut to 31 bytes, NUL-padded.
    void setTreeName(QByteArrayView name);
    // The same from display text (a dialog field or a file name).
    void setTreeNameText(const QString &name);
    // The tree note as display text (LF line breaks), and back.
    QString treeNoteText() const;
    void setTreeNoteText(const QString &text);

    bool operator==(const TreeSettings &) const = default;

private:
    bool setFlag(Flag flag, bool on);

    quint16 m_flags = DefaultFlags;
    quint16 m_topLevelCount = 0;
    std::array<quint16, ReservedWords> m_reserved;
    std::array<quint8, StyleLevels> m_styles {};
    QByteArray m_treeNote;
    quint8 m_category = 0;
    QByteArray m_name;
};

} // namespace quillmere
