#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace quillmere {

// The handheld's read-only category database ("Quillmere_Categories.PDB" in
// the backup folder): up to 16 category names for the tree details dialog.
class CategoryDatabase {
public:
    static constexpr int NameCount = 16;
    static constexpr int NameSize = 16;
    static inline const QString FileName = QStringLiteral("Quillmere_Categories.PDB");

    struct Names {
        // The non-empty names in index order; the list position chosen by
        // the user becomes the category index.
        QStringList names;
        // False when the database could not be used: the list is then the
        // single entry "Unfiled" and is shown disabled.
        bool available = false;
    };

    // An empty folder means the backup folder is not set.
    static Names read(const QString &backupFolder);
    // The names in a database image; available is false for an image that
    // is not a category database.
    static Names parse(QByteArrayView image);
};

} // namespace quillmere
