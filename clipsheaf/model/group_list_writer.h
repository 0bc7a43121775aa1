#pragma once

#include "clipsheaf/model/paste_list.h"
#include "clipsheaf/model/stored_group_list.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace clipsheaf {

// Saves the group list: bitmap files for image items that have none, the
// data file replaced whole (never written in place), then the bitmap files
// no longer used are deleted.
class GroupListWriter {
public:
    enum class Stage {
        BitmapsWritten, // new bitmap files are on disk, data file untouched
        DataFileReady, // the new data file is complete beside the old one
        DataFileReplaced // the new data file is in place, nothing swept yet
    };

    struct Result {
        bool ok = false;
        QString error;
        QStringList newBitmapFiles;
        QStringList sweptFiles;
    };

    // For tests that stop a save at a given moment.
    std::function<void(Stage)> stageHook;

    // On success the list's change flags are cleared and its current list
    // rebuilt. On failure the data file on disk is as it was.
    Result save(PasteList &list, const QString &path);

    // The stored form of the whole list, as it is written.
    static StoredGroupList storedFormOf(const PasteList &list);
    static QByteArray encode(const StoredGroupList &stored);
    // The file's bytes for the list: the same as encode(storedFormOf(list)),
    // made without the intermediate form.
    static QByteArray encode(const PasteList &list);

private:
    void reach(Stage stage) const
    {
        if (stageHook)
            stageHook(stage);
    }
};

} // namespace clipsheaf
