#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace leafwise {

// One node of a section's tree as the tree record keeps it.
struct TreeBlobEntry {
    QString parentKey; // node key of the parent; "Root" for the root node
    QString nodeKey; // "R" + section key for the root, "K" + record key otherwise
    QString title;
    bool expanded = false; // state "E" when expanded, "C" when collapsed
    int image = 0; // picture index, 0 to 99
    bool sorted = false;
    bool operator==(const TreeBlobEntry &) const = default;
};

struct TreeBlobResult {
    QList<TreeBlobEntry> entries; // everything read before an error
    QString error; // empty when the whole blob was read
};

// Caption and message start of the box shown when a blob cannot be read.
inline const QString kTreeBlobErrorCaption = QStringLiteral("LoadDatabaseBlob");
inline const QString kTreeBlobErrorPrefix = QStringLiteral("Error Loading Note ... ");
inline QString treeBlobErrorMessage(const QString &error)
{
    return kTreeBlobErrorPrefix + error;
}

// Entries in pre-order, root first. Each: 2 digits + parent key, 2 digits +
// node key, 3 digits + title, "00001", state, 2 digits image, sorted flag:
// 16 fixed characters plus the three texts. A key over 99 or a title over
// 999 characters cannot be written: nullopt and the reason. The reader
// advances by what it has read.
std::optional<QString> encodeTreeBlob(const QList<TreeBlobEntry> &entries, QString *error = nullptr);
TreeBlobResult decodeTreeBlob(QStringView blob);

} // namespace leafwise
