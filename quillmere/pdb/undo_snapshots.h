#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillmere {

class Outline;

// The rows the view had selected and its caret row when a step was
// recorded; kept for the view and handed back unchanged.
struct UndoSelection {
    QList<int> rows;
    int caretRow = -1;
};

// The one undoable step of an outline: the database image of the outline
// before the last recorded command and, once that step was undone, the
// image of the state after it. Undo loads the current image and switches to
// the other one, so repeated Undo alternates between undo and redo.
class UndoSnapshots {
public:
    // Discards any step and takes the before image. Returns false (and
    // keeps no step) when the outline cannot be written.
    bool record(Outline &outline, const QString &name, const UndoSelection &selection = UndoSelection());
    // Takes the after image on first use, then replaces the outline by the
    // current image and switches. False when there is no step.
    bool undo(Outline &outline);
    void discard();

    bool canUndo() const { return m_current == Current::Before; }
    bool canRedo() const { return m_current == Current::After; }
    const QString &stepName() const { return m_name; }
    const UndoSelection &selection() const { return m_selection; }
    // "Undo <name>\tCtrl+Z", "Redo <name>\tCtrl+Z", or "&Undo\tCtrl+Z"
    // (disabled) without a step.
    QString menuText() const;

    // One image: the same bytes a saved file would hold.
    static QByteArray take(Outline &outline);
    static bool restore(const QByteArray &image, Outline &outline);

private:
    enum class Current { None, Before, After };

    QByteArray m_before;
    QByteArray m_after;
    bool m_hasAfter = false;
    Current m_current = Current::None;
    QString m_name;
    UndoSelection m_selection;
};

} // namespace quillmere
