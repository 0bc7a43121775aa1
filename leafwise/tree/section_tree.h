#pragma once

#include "leafwise/store/note_database.h"
#include "leafwise/tree/note_tree_model.h"

#include <QString>

#include <functional>

namespace leafwise {

// The tree side of a section over the open database: reading and writing
// the section's tree record (with the conversion of the earlier layout),
// creating, retitling and deleting notes, and carrying branches through
// the branch file. Every record is written before its node appears on the
// tree, so a tree never names a note that was not stored.
class SectionTree {
public:
    SectionTree(NoteDatabase &database, NoteTreeModel &model);

    struct Loaded {
        bool found = false; // the section had a tree record
        bool legacy = false; // built from the earlier layout's categories
        QString selectedKey; // node selected when the section was left
        QString error; // why the tree record could not be read whole
    };
    // Fills the tree from the section's tree record; without one, from the
    // earlier layout's categories when the section has them; otherwise the
    // tree is left as it is. `rootCaption` names the root of a converted one.
    Loaded getTree(const QString &sectionKey, const QString &rootCaption);
    // Writes the tree record; false with the reason when nothing was written.
    bool saveSectionTree(const QString &sectionKey, const QString &selectedKey, QString *error = nullptr);

    // Replaces the tree by the root of a new section (sorted).
    TreeNode *addRoot(const QString &sectionKey, const QString &caption);

    // A new note as last child of `current` (or just below it), stored
    // before it is added. Null with the reason when it could not be stored.
    TreeNode *newNote(TreeNode *current, bool sibling, const QString &title, const QString &sectionKey,
                      QString *error = nullptr);
    bool rename(TreeNode *node, const QString &title, QString *error = nullptr);
    // Removes the node's branch from the tree and its records, deepest last
    // node first.
    void deleteBranch(TreeNode *node);
    // The node's sorted flag, and optionally every node below it.
    void setSortStatus(TreeNode *node, bool sorted, bool wholeBranch);

    // Writes the node's branch with the records as stored into `path`.
    bool copyBranch(TreeNode *node, const QString &path, QString *error = nullptr);

    struct Pasted {
        TreeNode *first = nullptr; // the node added for the branch's top
        int added = 0;
        QString error; // why the paste stopped; the nodes added so far stay
    };
    // Adds the branch of `path` at `target`. With `newKeys` every note gets
    // a fresh key and its record is written from the file; without, the old
    // keys are kept and a key already on the tree switches this note and all
    // that follow to fresh keys. A kept key whose record is gone (a branch
    // cut earlier) gets its record back from the file.
    // `written` hears of each record as soon as it is stored.
    Pasted pasteBranch(const QString &path, TreeNode *target, NoteTreeModel::Place position, bool newKeys,
                       const std::function<void(const QString &recordKey)> &written = {});

    // Records as the program writes them.
    static NoteRecord newNoteRecord(const QString &sectionKey, const QString &title, const QDateTime &now);

private:
    void convertLegacy(const QString &sectionKey, const QString &rootCaption);

    NoteDatabase &m_db;
    NoteTreeModel &m_model;
};

} // namespace leafwise
