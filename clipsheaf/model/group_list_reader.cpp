/*
 * Converts a parsed StoredGroupList into PasteList categories and items, reports progress through
 * LoadFeedback as text is consumed, and counts the items it drops. For each stored item the flags
 * are interpreted and the alias and text moved in. Image items then have their picture located and
 * loaded before being appended.
 */
#include "clipsheaf/model/group_list_reader.h"

#include "clipsheaf/model/bitmap_files.h"
#include "clipsheaf/model/messages.h"

#include <algorithm>

namespace clipsheaf {

GroupListReader::GroupListReader(LoadFeedback &feedback, qint64 fileSize) :
    m_feedback(feedback), m_fileSize(fileSize), m_loadBitmap(&BitmapFiles::load)
{
}

void GroupListReader::account(qint64 amount)
{
    m_accounted += amount;
    // With no known size (zero or negative) no progress is reported, which also avoids a division
    // by zero.
    if (m_fileSize <= 0)
        return;
    // The percentage is capped at 100 and sent only when it changes: 500 of 2000 accounted
    // characters gives 25.
    const int percent = int(std::min<qint64>(m_accounted * 100 / m_fileSize, 100));
    if (percent != m_lastPercent) {
        m_lastPercent = percent;
        m_feedback.progress(percent);
    }
}

void GroupListReader::fill(PasteList &list, StoredGroupList &&stored)
{
    const QString error = QString::fromLatin1(msg::kTitleError);
    for (StoredCategory &sc : stored.categories) {
        const int index = list.appendCategory(sc.name, TCategoryRec {sc.limit, sc.locked});
        list.reserveItems(index, sc.items.size());
        for (StoredItem &si : sc.items) {
            account(sc.name.size() + si.alias.size() + QString::number(si.lineCount).size() + si.text.size() + 4);
            const auto flags = interpretFlags(si.flags, si.repeatLine);
            if (!flags) {
                ++m_dropped;
                m_feedback.notify(error, QString::fromLatin1(msg::kItemDiscarded));
                continue;
            }
            applyUnicodeLine(si);
            TItemRec item;
            item.Action = flags->action;
            item.PasteMethod = flags->pasteMethod;
            item.Kind = flags->kind;
            item.RepeatCount = flags->repeatCount;
            item.Alias = si.alias == QLatin1String("0") ? si.text : std::move(si.alias);
            item.Text = std::move(si.text);
            if (si.extraText)
                item.ExtraText = std::move(*si.extraText);
            if (item.isImage()) {
                const QString found = BitmapFiles::locate(item.Text, m_dataFilePath);
                auto picture = found.isEmpty() ? std::nullopt : m_loadBitmap(found);
                // A bitmap file that exists but will not load is recorded as kept, so the writer's
                // sweep after the next save leaves it on disk.
                if (!picture && !found.isEmpty())
                    list.keepFile(found);
                // The located path replaces the stored one, so the next save finds the picture
                // where it really is.
                if (picture)
                    item.Text = found;
                if (!picture) {
                    ++m_dropped;
                    m_feedback.notify(error,
                                      QString::fromLatin1(msg::kBitmapMissing) + item.Text +
                                          QString::fromLatin1(msg::kBitmapNotFoundSuffix));
                    continue;
                }
                item.Picture = std::move(*picture);
            }
            list.appendItem(index, std::move(item));
        }
    }
}

} // namespace clipsheaf
