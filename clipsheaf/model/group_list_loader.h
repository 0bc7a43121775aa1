#pragma once

#include "clipsheaf/model/group_list_reader.h"
#include "clipsheaf/model/paste_list.h"

#include <QString>

namespace clipsheaf {

// The whole load of a data file: the fall-back to the default file, a new
// list when there is none, conversion of the earlier layout, the backup
// after a good load, and the ".corrupt" copy with recovery from the backup
// after a bad one.
class GroupListLoader {
public:
    enum class Outcome {
        Loaded, // read as it is (perhaps from the backup, see fromBackup)
        Converted, // earlier layout read and saved in the current one
        CreatedNew, // no usable file: one "Category1" made and saved
        Failed, // damaged and no backup could be read; the list keeps what was read
    };

    struct Result {
        Outcome outcome = Outcome::Failed;
        QString path; // the data file path from now on
        bool fromBackup = false; // the backup file was loaded instead
        bool backupWritten = false;
        int droppedItems = 0;
    };

    // `defaultFolder` holds the default "data.db".
    GroupListLoader(LoadFeedback &feedback, QString defaultFolder, bool makeBackup);
    void setBitmapLoader(GroupListReader::BitmapLoader loader) { m_loadBitmap = std::move(loader); }

    // Replaces the whole list with the file's contents.
    Result load(PasteList &list, const QString &path);

    static QString backupPathFor(const QString &path) { return path + QStringLiteral(".~bk"); }
    static QString corruptPathFor(const QString &path) { return path + QStringLiteral(".corrupt"); }
    static QString defaultFileName() { return QStringLiteral("data.db"); }

private:
    Result loadFile(PasteList &list, const QString &path, bool recovering);
    Result createNew(PasteList &list, const QString &path, const QByteArray &bytes);
    Result convertOldFormat(PasteList &list, const QString &path, const QByteArray &bytes, QStringView content,
                            bool recovering);
    Result recover(PasteList &list, const QString &path, const QByteArray &bytes, bool recovering);
    bool saveOrReport(PasteList &list, const QString &path);

    LoadFeedback &m_feedback;
    QString m_defaultFolder;
    bool m_makeBackup;
    GroupListReader::BitmapLoader m_loadBitmap;
};

} // namespace clipsheaf
