/*
 * Implements the outline-wide settings: flag setters that report change, per-level number styles,
 * the tree note kept without CR LF, the category byte, and the 32-byte NUL-padded name with its
 * "QM_" prefix. Display-text forms pass through the character-set conversion.
 */
#include "quillmere/model/tree_settings.h"

#include "platform/core/text_codec.h"

namespace quillmere {

// The name starts as 32 NULs, so at(0) is always valid and hasDatabaseName is false.
TreeSettings::TreeSettings() : m_name(NameSize, '\0')
{
    // The reserved words start as 0xFFFF.
    m_reserved.fill(0xFFFF);
}

bool TreeSettings::setFlag(Flag flag, bool on)
{
    // Setting a bit that is already set, or clearing one already clear, returns false.
    const quint16 next = on ? quint16(m_flags | flag) : quint16(m_flags & ~flag);
    if (next == m_flags)
        return false;
    m_flags = next;
    return true;
}

int TreeSettings::numberStyle(int level) const
{
    if (level < 0 || level >= StyleLevels)
        return Digits;
    const int style = m_styles[size_t(level)];
    // Raw values other than 1 or 2 read as Digits; the raw accessors keep them unchanged.
    return style == LowerLetters || style == UpperLetters ? style : Digits;
}

bool TreeSettings::setNumberStyle(int level, int style)
{
    if (level < 0 || level >= StyleLevels || style < Digits || style > UpperLetters)
        return false;
    // Storing the style already held reports no change.
    if (m_styles[size_t(level)] == style)
        return false;
    m_styles[size_t(level)] = quint8(style);
    return true;
}

void TreeSettings::setTreeNote(const QByteArray &note)
{
    const qsizetype nul = note.indexOf('\0');
    const QByteArray text = nul < 0 ? note : note.left(nul);
    // Text is cut at the first NUL, and an empty result becomes null so the outline has no tree
    // note.
    m_treeNote = text.isEmpty() ? QByteArray() : text;
}

void TreeSettings::setTreeNoteFromEditor(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Lone CRs are kept; only CR LF pairs lose their CR.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out.append(text[i]);
    }
    setTreeNote(out);
}

void TreeSettings::setCategoryIndex(int index)
{
    // Out-of-range indexes are ignored; a stored index clears the byte's upper four bits.
    if (index >= 0 && index <= 15)
        m_category = quint8(index);
}

void TreeSettings::setDatabaseName(QByteArrayView bytes)
{
    // Longer input is cut to 32 bytes and shorter input padded, so the name is always exactly 32
    // bytes.
    m_name = bytes.first(qMin<qsizetype>(bytes.size(), NameSize)).toByteArray();
    m_name.append(NameSize - m_name.size(), '\0');
}

QByteArray TreeSettings::treeName() const
{
    const qsizetype nul = m_name.indexOf('\0');
    QByteArray name = nul < 0 ? m_name : m_name.left(nul);
    // Only one prefix is removed: "QM_QM_x" gives "QM_x".
    if (name.startsWith(NamePrefix))
        name.remove(0, NamePrefix.size());
    return name;
}

QString TreeSettings::treeNameText() const
{
    return platform::Cp1252::toUnicode(treeName());
}

void TreeSettings::setTreeName(QByteArrayView name)
{
    const qsizetype nul = name.indexOf('\0');
    if (nul >= 0)
        name = name.first(nul);
    // "Plan" becomes "QM_Plan"; a name that already has the prefix is kept as is.
    QByteArray full = name.startsWith(NamePrefix) ? name.toByteArray() : NamePrefix.toByteArray() + name.toByteArray();
    // At most 31 bytes, so the 32-byte field always ends in at least one NUL.
    full.truncate(NameSize - 1);
    setDatabaseName(full);
}

} // namespace quillmere

namespace quillmere {

void TreeSettings::setTreeNameText(const QString &name)
{
    setTreeName(platform::Cp1252::fromUnicode(name));
}

QString TreeSettings::treeNoteText() const
{
    return platform::Cp1252::toUnicode(m_treeNote);
}

void TreeSettings::setTreeNoteText(const QString &text)
{
    setTreeNoteFromEditor(platform::Cp1252::fromUnicode(text));
}

} // namespace quillmere
