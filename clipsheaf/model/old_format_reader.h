#pragma once

#include "clipsheaf/model/group_list_reader.h"
#include "clipsheaf/model/paste_list.h"

#include <QString>
#include <QStringList>

namespace clipsheaf {

// Reads a data file of the earlier layout (category names up to an empty
// line, then items of seven and more lines that name their category), for
// conversion to the current layout.
class OldFormatReader {
public:
    struct Result {
        bool ok = false;
        QString fault;
        // Bitmap files of the old layout that were read; they are deleted
        // once the converted file has been saved.
        QStringList oldBitmapFiles;
        // The category list ended with its empty line, and every item named
        // one of its categories: the shape the earlier program wrote.
        bool wellFormed = false;
    };

    explicit OldFormatReader(LoadFeedback &feedback) : m_feedback(feedback) { }
    void setBitmapLoader(GroupListReader::BitmapLoader loader) { m_loadBitmap = std::move(loader); }

    Result read(PasteList &list, QStringView content, const QString &dataFilePath);

    // Whether content that does not read as the current layout reads whole
    // as the earlier one (no files are touched to tell).
    static bool isEarlierLayout(QStringView content);

    // A name that reads as an integer gets "Category_" in front of it.
    static QString categoryName(const QString &stored);

private:
    LoadFeedback &m_feedback;
    GroupListReader::BitmapLoader m_loadBitmap;
};

} // namespace clipsheaf
