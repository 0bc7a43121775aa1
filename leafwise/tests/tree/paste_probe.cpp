// Pastes a branch file into a database as the program does, telling each
// stored record key on standard output the moment its put returned, so a
// test can kill it in the middle of the paste.
//   leafwise_paste_probe DATABASE BRANCH
#include "leafwise/store/note_database.h"
#include "leafwise/tree/section_tree.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    leafwise::NoteDatabase db;
    if (db.openDatabaseFiles(QString::fromLocal8Bit(argv[1])) != leafwise::StoreResult::Ok)
        return 1;
    leafwise::NoteTreeModel model;
    leafwise::SectionTree tree(db, model);
    leafwise::TreeNode *root = tree.addRoot(QStringLiteral("LFWPROBE"), QStringLiteral("root"));
    std::puts("ready");
    std::fflush(stdout);
    const leafwise::SectionTree::Pasted pasted = tree.pasteBranch(
        QString::fromLocal8Bit(argv[2]), root, leafwise::NoteTreeModel::Place::Child, true, [](const QString &key) {
            std::puts(key.toUtf8().constData());
            std::fflush(stdout);
        });
    return pasted.error.isEmpty() ? 0 : 1;
}
