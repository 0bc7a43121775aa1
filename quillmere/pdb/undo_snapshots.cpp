/*
 * Keeps a single undo step as two database images. record takes the before image, and the first
 * undo takes the after image. Each undo loads the current image into the outline and flips to the
 * other one, so undo and redo alternate.
 */
#include "quillmere/pdb/undo_snapshots.h"

#include "quillmere/model/outline.h"
#include "quillmere/pdb/pdb_reader.h"
#include "quillmere/pdb/pdb_writer.h"

namespace quillmere {

QByteArray UndoSnapshots::take(Outline &outline)
{
    PdbWriter::Result written = PdbWriter::write(outline);
    // A failed write gives an empty image, which record and undo both treat as failure.
    return written.ok ? written.image : QByteArray();
}

bool UndoSnapshots::restore(const QByteArray &image, Outline &outline)
{
    return PdbReader::read(image, outline, PdbReader::Source::Snapshot).ok;
}

bool UndoSnapshots::record(Outline &outline, const QString &name, const UndoSelection &selection)
{
    // Discarding first means that a failed take leaves no step at all.
    discard();
    m_before = take(outline);
    if (m_before.isEmpty())
        return false;
    m_current = Current::Before;
    m_selection = selection;
    if (!name.isEmpty())
        m_name = name;
    return true;
}

bool UndoSnapshots::undo(Outline &outline)
{
    if (m_current == Current::None)
        return false;
    if (!m_hasAfter) {
        // Taken only on the first undo, so it holds the state the recorded command produced.
        m_after = take(outline);
        if (m_after.isEmpty())
            return false;
        m_hasAfter = true;
    }
    const QByteArray &image = m_current == Current::Before ? m_before : m_after;
    // A failed restore leaves both the outline and the current side as they were.
    if (!restore(image, outline))
        return false;
    m_current = m_current == Current::Before ? Current::After : Current::Before;
    return true;
}

void UndoSnapshots::discard()
{
    m_before.clear();
    m_after.clear();
    m_hasAfter = false;
    m_current = Current::None;
    m_name.clear();
    m_selection = {};
}

QString UndoSnapshots::menuText() const
{
    switch (m_current) {
    case Current::Before:
        return QStringLiteral("Undo ") + m_name + QStringLiteral("\tCtrl+Z");
    case Current::After:
        return QStringLiteral("Redo ") + m_name + QStringLiteral("\tCtrl+Z");
    case Current::None:
        break;
    }
    return QStringLiteral("&Undo\tCtrl+Z");
}

} // namespace quillmere
