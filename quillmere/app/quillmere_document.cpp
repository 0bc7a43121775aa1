/*
 * Loads, saves and undoes one outline through PdbFile and the undo snapshots, and keeps the path,
 * the modified flag and the title in step with them. Open and undo replace the outline as a whole
 * and announce it through outlineReplaced. Save first checks the backup-folder target, names an
 * unnamed tree after the file, writes, and offers the install only after a successful write.
 */
#include "quillmere/app/quillmere_document.h"

#include "quillmere/handheld/backup_folder.h"
#include "quillmere/handheld/handheld_session.h"
#include "quillmere/handheld/install_offer.h"
#include "quillmere/pdb/pdb_file.h"

#include <QFileInfo>

namespace quillmere {

CQuillmereDoc::CQuillmereDoc(QObject *parent) : QObject(parent) { }

void CQuillmereDoc::setModified(bool modified)
{
    // Emits only on a real change, so repeated calls never send modifiedChanged twice.
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

QString CQuillmereDoc::title() const
{
    // The tree name is used only when a database name is set and its text is non-empty; otherwise
    // the file name is used, e.g. /a/b/notes.pdb gives notes.pdb.
    if (m_outline.settings().hasDatabaseName()) {
        const QString name = m_outline.settings().treeNameText();
        if (!name.isEmpty())
            return name;
    }
    if (!m_path.isEmpty())
        return QFileInfo(m_path).fileName();
    return QStringLiteral("Untitled");
}

CQuillmereDoc::Result CQuillmereDoc::open(const QString &path)
{
    const PdbFile::Result loaded = PdbFile::load(path, m_outline);
    // A failed load leaves the path, the undo step and the modified flag untouched.
    if (!loaded.ok)
        return {false, loaded.message};
    m_path = QFileInfo(path).absoluteFilePath();
    // The old undo step belongs to the previous outline, so it is dropped.
    m_undo.discard();
    setModified(false);
    emit outlineReplaced();
    emit titleChanged(title());
    return {true, {}};
}

void CQuillmereDoc::nameFromFile(TreeSettings &settings, const QString &target)
{
    if (!settings.hasDatabaseName())
        settings.setTreeNameText(QFileInfo(target).completeBaseName());
}

CQuillmereDoc::Result CQuillmereDoc::save(const QString &target, HandheldSession *session, HandheldUi *ui)
{
    // A cancelled backup-folder warning returns false with an empty message, which marks a user
    // cancel rather than an error.
    if (session && ui && !confirmSaveTarget(session->settings(), *ui, target))
        return {false, {}};
    // The name is set before the write so the saved database carries it; e.g. a target of
    // /x/Shopping.list.pdb names an unnamed outline Shopping.list.
    nameFromFile(m_outline.settings(), target);
    const PdbFile::Result saved = PdbFile::save(target, m_outline);
    if (!saved.ok)
        return {false, saved.message};
    m_path = QFileInfo(target).absoluteFilePath();
    setModified(false);
    emit titleChanged(title());
    // The install offer gets the absolute path and only follows a successful write.
    if (session && ui)
        offerInstall(*session, *ui, m_path);
    return {true, {}};
}

void CQuillmereDoc::recordStep(const QString &name, const UndoSelection &selection)
{
    m_undo.record(m_outline, name, selection);
}

bool CQuillmereDoc::undoStep()
{
    if (!m_undo.undo(m_outline))
        return false;
    // After an undo the outline no longer matches the file on record, so it is always marked
    // modified.
    setModified(true);
    emit outlineReplaced();
    emit titleChanged(title());
    return true;
}

} // namespace quillmere
