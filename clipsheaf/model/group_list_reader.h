#pragma once

#include "clipsheaf/model/paste_list.h"
#include "clipsheaf/model/stored_group_list.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace clipsheaf {

// What a load tells the user: a modal message with a title, and the figure
// of the progress bar. The configuration window shows these; tests record.
class LoadFeedback {
public:
    virtual ~LoadFeedback() = default;
    virtual void notify(const QString &title, const QString &text) = 0;
    virtual void progress(int percent) { Q_UNUSED(percent); }
};

// Gives the stored lines their meaning and appends the categories to the
// list: an alias of "0" stands for the text, an item with an unreadable flags
// line or a missing bitmap is dropped with its message.
class GroupListReader {
public:
    using BitmapLoader = std::function<std::optional<QImage>(const QString &path)>;

    GroupListReader(LoadFeedback &feedback, qint64 fileSize);
    void setBitmapLoader(BitmapLoader loader) { m_loadBitmap = std::move(loader); }
    // The data file the list comes from; bitmap paths that do not resolve
    // are looked up by name in its folder.
    void setDataFilePath(const QString &path) { m_dataFilePath = path; }

    // Takes the stored texts over; the stored form is left emptied.
    void fill(PasteList &list, StoredGroupList &&stored);
    int droppedItems() const { return m_dropped; }

private:
    void account(qint64 amount);

    LoadFeedback &m_feedback;
    qint64 m_fileSize;
    qint64 m_accounted = 0;
    int m_lastPercent = -1;
    int m_dropped = 0;
    BitmapLoader m_loadBitmap;
    QString m_dataFilePath;
};

} // namespace clipsheaf
