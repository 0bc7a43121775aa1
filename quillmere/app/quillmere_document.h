#pragma once

#include "quillmere/model/outline.h"
#include "quillmere/pdb/undo_snapshots.h"

#include <QObject>
#include <QString>

namespace quillmere {

class HandheldSession;
class HandheldUi;

// One open outline: the items and tree settings, the file it came from,
// the modified flag and its one undo step. Saving follows the program's
// rules: the backup-folder warning, the database name taken from the file
// name when the outline has none, and the install offer afterwards.
class CQuillmereDoc : public QObject {
    Q_OBJECT

public:
    explicit CQuillmereDoc(QObject *parent = nullptr);

    Outline &outline() { return m_outline; }
    UndoSnapshots &undo() { return m_undo; }

    QString path() const { return m_path; }
    // A recovered outline keeps the file it belongs to.
    void setPath(const QString &path) { m_path = path; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified = true);
    // "Untitled" for a new outline; the tree name once there is one, else
    // the file name.
    QString title() const;

    struct Result {
        bool ok = false;
        QString message; // empty when the user cancelled
    };
    Result open(const QString &path);
    // The whole save of the "Save" and "Save As" commands to `target`.
    // Without a session no handheld rules apply.
    Result save(const QString &target, HandheldSession *session, HandheldUi *ui);

    // The database name a save to `target` gives an outline without one.
    static void nameFromFile(TreeSettings &settings, const QString &target);

    // Records the undo step; the view passes its selection rows.
    void recordStep(const QString &name, const UndoSelection &selection = UndoSelection());
    // Undo or redo; false without a step.
    bool undoStep();

signals:
    void modifiedChanged(bool modified);
    void titleChanged(const QString &title);
    // The outline was replaced as a whole (open, undo).
    void outlineReplaced();

private:
    Outline m_outline;
    UndoSnapshots m_undo;
    QString m_path;
    bool m_modified = false;
};

} // namespace quillmere
