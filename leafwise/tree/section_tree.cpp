/*
 * Connects the note database with the tree model for one section at a time. It loads and saves a
 * section's tree record, converts a section still in the earlier category layout, and creates,
 * retitles, deletes, copies and pastes notes. newNote and pasteBranch write a note's record before
 * adding its node, so a failed write leaves the tree as it was. Node keys and record keys are
 * converted through RecordKeys. After most changes to the tree's shape, updateImages refreshes the
 * pictures. The database and model are held by reference and must outlive this object.
 */
#include "leafwise/tree/section_tree.h"

#include "leafwise/store/branch_file.h"
#include "leafwise/store/date_text.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/store/record_lists.h"

#include <QHash>

namespace leafwise {

SectionTree::SectionTree(NoteDatabase &database, NoteTreeModel &model) : m_db(database), m_model(model) { }

// Both dates come from one serial text of `now`, so a new record's modified date equals its
// created date. The first argument becomes the record's kind tag: convertLegacy passes "R" plus
// the section key for the root record, while the other calls pass a section key or a category key.
NoteRecord SectionTree::newNoteRecord(const QString &sectionKey, const QString &title, const QDateTime &now)
{
    NoteRecord record;
    record.kindTag = sectionKey;
    record.title = title;
    record.createdOn = dateSerialText(now);
    record.modifiedOn = record.createdOn;
    return record;
}

// A tree record takes precedence. Its title holds the node key that was selected when the section
// was left, and its body decodes into pre-order entries for the model. Without a tree record, a
// legacy categories record triggers the conversion. With neither, found and legacy stay false and
// the model keeps whatever nodes it already had.
SectionTree::Loaded SectionTree::getTree(const QString &sectionKey, const QString &rootCaption)
{
    Loaded loaded;
    NoteRecord record;
    if (m_db.store() && m_db.store()->get(RecordKeys::treeKey(sectionKey), record) == StoreResult::Ok) {
        loaded.found = true;
        loaded.selectedKey = record.title;
        TreeBlobResult blob = decodeTreeBlob(record.body);
        // The model loads whatever entries were decoded, even when the decoder reported an error.
        // The decoder's error then replaces the model's error in `error`.
        const QString modelError = m_model.load(blob.entries);
        loaded.error = blob.error.isEmpty() ? modelError : blob.error;
        return loaded;
    }
    if (m_db.store() && m_db.store()->contains(RecordKeys::legacyCategoriesKey(sectionKey))) {
        convertLegacy(sectionKey, rootCaption);
        loaded.legacy = true;
    }
    return loaded;
}

void SectionTree::convertLegacy(const QString &sectionKey, const QString &rootCaption)
{
    // getTree calls this only after contains() found the categories record, so the store is open
    // here.
    NoteStore &store = *m_db.store();
    NoteRecord categories;
    store.get(RecordKeys::legacyCategoriesKey(sectionKey), categories);
    const QStringList names = decodeCategoryList(categories.body);
    const QDateTime now = QDateTime::currentDateTime();

    // addRoot clears the model and makes a sorted, expanded root. Its record is stored under the
    // section key itself.
    TreeNode *root = addRoot(sectionKey, rootCaption);
    NoteRecord rootRecord = newNoteRecord(QStringLiteral("R") + sectionKey, rootCaption, now);
    m_db.put(sectionKey, rootRecord);

    for (int i = 1; i <= 9; ++i) {
        const QString categoryKey = RecordKeys::legacyCategoryKey(sectionKey, i);
        // value() returns an empty string past the end of the list, so a list shorter than nine
        // names leaves the later categories with empty titles.
        const QString name = names.value(i - 1);
        m_db.put(categoryKey, newNoteRecord(categoryKey, name, now));
        // add returns null when the node key already exists. That category and its notes are then
        // skipped, although its record was already written above.
        TreeNode *category = m_model.add(root, NoteTreeModel::Place::Child, RecordKeys::noteNodeKey(categoryKey), name);
        if (!category)
            continue;
        // root->sorted was set true by addRoot, so each category added here is sorted too.
        category->sorted = root->sorted;
        // The earlier layout tagged each note with its category.
        for (const QString &key : store.keysWithKindTag(RecordKeys::legacyCategoryNoteTag(sectionKey, i))) {
            NoteRecord note;
            // A tagged key whose record can't be read gets no node.
            if (store.get(key, note) != StoreResult::Ok)
                continue;
            m_model.add(category, NoteTreeModel::Place::Child, RecordKeys::noteNodeKey(key), note.title);
        }
    }
    root->expanded = true;
    // Categories that received notes now have children, so updateImages gives them the folder
    // picture.
    m_model.updateImages();
}

bool SectionTree::saveSectionTree(const QString &sectionKey, const QString &selectedKey, QString *error)
{
    // Nothing is written when no section is given or no database is open.
    if (sectionKey.isEmpty() || !m_db.isOpen())
        return false;
    QString reason;
    // The selected node key goes into the record's title, and getTree hands it back as
    // selectedKey. If the entries can't be encoded, the encoder's reason is passed out and nothing
    // is stored.
    const std::optional<QString> blob = encodeTreeBlob(m_model.entries(), &reason);
    if (!blob) {
        if (error)
            *error = reason;
        return false;
    }
    NoteRecord record;
    record.kindTag = RecordKeys::kKindSectionTree;
    record.title = selectedKey;
    record.body = *blob;
    const StoreResult result = m_db.put(RecordKeys::treeKey(sectionKey), record);
    if (result != StoreResult::Ok) {
        if (error)
            *error = m_db.store() ? m_db.store()->lastError() : QStringLiteral("no database is open");
        return false;
    }
    return true;
}

TreeNode *SectionTree::addRoot(const QString &sectionKey, const QString &caption)
{
    // Clearing first removes any tree shown before. On the empty model the root key can't collide,
    // so add returns a node here. No record is written for the root.
    m_model.clear();
    TreeNode *root = m_model.add(nullptr, NoteTreeModel::Place::Child, RecordKeys::rootNodeKey(sectionKey), caption);
    root->sorted = true;
    root->expanded = true;
    m_model.updateImages();
    return root;
}

TreeNode *SectionTree::newNote(TreeNode *current, bool sibling, const QString &title, const QString &sectionKey,
                               QString *error)
{
    // A sibling of a node without a parent, such as the root, is refused.
    if (!current || (sibling && !current->parent))
        return nullptr;
    const QDateTime now = QDateTime::currentDateTime();
    // newNoteKey derives the key from the time. newUniqueKey is drawn until the node key is free
    // on the tree.
    QString key = m_db.newNoteKey(now);
    // A key on the tree but without a record (never saved) is not reused.
    while (m_model.find(RecordKeys::noteNodeKey(key)))
        key = m_db.newUniqueKey();
    if (m_db.put(key, newNoteRecord(sectionKey, title, now)) != StoreResult::Ok) {
        if (error)
            *error = m_db.store() ? m_db.store()->lastError() : QStringLiteral("no database is open");
        return nullptr;
    }
    // The new node goes After current among current's siblings, or becomes current's child.
    // `parent` is the node that ends up holding it.
    TreeNode *parent = sibling ? current->parent : current;
    TreeNode *node = m_model.add(current, sibling ? NoteTreeModel::Place::After : NoteTreeModel::Place::Child,
                                 RecordKeys::noteNodeKey(key), title);
    // A null here means the node key was taken after all. The record stored above stays.
    if (!node)
        return nullptr;
    // The new node takes its parent's sorted flag, and the parent's expanded flag is set so a
    // saved tree shows it open.
    node->sorted = parent->sorted;
    node->tag.clear();
    parent->expanded = true;
    m_model.updateImages();
    return node;
}

bool SectionTree::rename(TreeNode *node, const QString &title, QString *error)
{
    // The stored record is read so that only its title changes. If no store is open or the read
    // fails, the record keeps its defaults and only the title is set before put.
    NoteRecord record;
    const QString recordKey = RecordKeys::recordKeyOfNode(node->key);
    if (m_db.store())
        m_db.store()->get(recordKey, record);
    record.title = title;
    if (m_db.put(recordKey, record) != StoreResult::Ok) {
        if (error)
            *error = m_db.store() ? m_db.store()->lastError() : QStringLiteral("no database is open");
        return false;
    }
    // The node's text changes only after the store has accepted the record.
    m_model.setText(node, title);
    return true;
}

void SectionTree::deleteBranch(TreeNode *node)
{
    // branchKeys lists the node, then its descendants in pre-order. Walking backwards removes
    // every descendant before its ancestors. For example, A with children B and C, where B has
    // child D, lists A, B, D, C and is removed as C, D, B, A.
    const QStringList keys = m_model.branchKeys(node);
    for (auto it = keys.crbegin(); it != keys.crend(); ++it) {
        // find is checked, so a key whose node is no longer on the tree is skipped on the model
        // side. Its record is still removed.
        if (TreeNode *each = m_model.find(*it))
            m_model.remove(each);
        m_db.remove(RecordKeys::recordKeyOfNode(*it));
    }
    // flush is called once, after every record of the branch has been removed.
    m_db.flush();
    m_model.updateImages();
}

void SectionTree::setSortStatus(TreeNode *node, bool sorted, bool wholeBranch)
{
    // Without wholeBranch only the node itself changes. With it, every node that branchNodes
    // returns for the node changes.
    const QList<TreeNode *> nodes = wholeBranch ? m_model.branchNodes(node) : QList<TreeNode *> {node};
    for (TreeNode *each : nodes)
        m_model.setSorted(each, sorted);
}

bool SectionTree::copyBranch(TreeNode *node, const QString &path, QString *error)
{
    QList<BranchEntry> entries;
    for (TreeNode *each : m_model.branchNodes(node)) {
        BranchEntry entry;
        // Each entry names its parent's node key, or kRootParent for a node without a parent.
        // pasteBranch uses these keys to rebuild the nesting.
        entry.parentKey = each->parent ? each->parent->key : RecordKeys::kRootParent;
        entry.recordKey = RecordKeys::recordKeyOfNode(each->key);
        // The record comes from the store when one is open. If it can't be read, the entry carries
        // a default record whose title is then set below.
        if (m_db.store())
            m_db.store()->get(entry.recordKey, entry.record);
        // The title is taken from the node's text, and the expanded flag becomes the state text E
        // or C.
        entry.record.title = each->text;
        entry.state = each->expanded ? QStringLiteral("E") : QStringLiteral("C");
        entry.image = qint16(each->image);
        entry.sorted = each->sorted;
        entries.append(entry);
    }
    return writeBranchFile(path, entries, error);
}

SectionTree::Pasted SectionTree::pasteBranch(const QString &path, TreeNode *target, NoteTreeModel::Place position,
                                             bool newKeys, const std::function<void(const QString &)> &written)
{
    Pasted pasted;
    const BranchReadResult read = readBranchFile(path);
    // A file that yields no entries adds nothing and returns the reader's error.
    if (read.entries.isEmpty()) {
        pasted.error = read.error;
        return pasted;
    }
    // Entries that share the first entry's parent key are tops of the branch. Each one is placed
    // at target in the requested position. Every other entry becomes a child of the node added for
    // its parent's old key. For example, entries A (parent P), B (parent A) and C (parent P) put A
    // and C at target and B under A's new node.
    const QString topParent = read.entries.first().parentKey;
    QHash<QString, TreeNode *> added; // old node key -> node added for it
    bool fresh = newKeys;
    bool first = true;
    for (const BranchEntry &entry : read.entries) {
        TreeNode *relative = nullptr;
        NoteTreeModel::Place place = NoteTreeModel::Place::Child;
        if (first || entry.parentKey == topParent) {
            relative = target;
            place = position;
        } else {
            relative = added.value(entry.parentKey, nullptr);
            // A parent key not seen before means the parent was not added ahead of this entry. The
            // paste stops there and keeps what was added.
            if (!relative) {
                pasted.error = QStringLiteral("the parent of \"%1\" is not in the branch").arg(entry.record.title);
                break;
            }
        }
        if (!fresh && m_model.find(RecordKeys::noteNodeKey(entry.recordKey)))
            fresh = true; // Key is not unique: fresh keys from here on
        // In fresh mode each record gets a new key. Otherwise the old record key is kept.
        const QString key = fresh ? m_db.newUniqueKey() : entry.recordKey;
        // A kept key is written only when the store lacks it, for example a record removed by a
        // cut. An existing record stays as stored and is not overwritten from the file.
        const bool write = fresh || !(m_db.store() && m_db.store()->contains(key));
        if (write && m_db.put(key, entry.record) != StoreResult::Ok) {
            pasted.error = m_db.store() ? m_db.store()->lastError() : QStringLiteral("no database is open");
            break;
        }
        if (write && written)
            written(key);
        TreeNode *node = m_model.add(relative, place, RecordKeys::noteNodeKey(key), entry.record.title);
        if (!node) {
            pasted.error = QStringLiteral("Key is not unique: \"%1\"").arg(key);
            break;
        }
        node->tag = entry.state;
        node->expanded = entry.state == QStringLiteral("E");
        node->sorted = entry.sorted;
        // The map is keyed by the old node key from the file, because children in the file name
        // their parent by that key, whatever key the node got.
        added.insert(RecordKeys::noteNodeKey(entry.recordKey), node);
        if (first)
            pasted.first = node;
        first = false;
        ++pasted.added;
    }
    // A reader error is reported only when the paste itself stopped for no other reason.
    if (pasted.error.isEmpty() && !read.error.isEmpty())
        pasted.error = read.error;
    m_model.updateImages();
    return pasted;
}

} // namespace leafwise
