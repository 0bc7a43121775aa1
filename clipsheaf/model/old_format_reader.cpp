/*
 * Parses the earlier text layout into a PasteList: category names come first, then items that each
 * name their own category, and image items have their bitmap loaded from the data file's folder.
 * Input that cannot be read stops the parse with a fault that names a line, and whatever was
 * already appended stays in the list. isEarlierLayout runs the same parse on a throwaway list with
 * a loader that never touches files, and uses wellFormed to tell the layouts apart.
 */
#include "clipsheaf/model/old_format_reader.h"

#include "clipsheaf/model/bitmap_files.h"
#include "clipsheaf/model/category_name.h"
#include "clipsheaf/model/messages.h"
#include "clipsheaf/model/stored_group_list.h"

#include <QDir>
#include <QFileInfo>

namespace clipsheaf {

namespace {
class SilentFeedback : public LoadFeedback {
public:
    void notify(const QString &, const QString &) override { }
};
} // namespace

bool OldFormatReader::isEarlierLayout(QStringView content)
{
    SilentFeedback silent;
    OldFormatReader trial(silent);
    // Every bitmap "loads" as a 1x1 image, so image items are kept and no file is opened.
    trial.setBitmapLoader([](const QString &) { return std::optional<QImage>(QImage(1, 1, QImage::Format_RGB32)); });
    PasteList scratch;
    const Result r = trial.read(scratch, content, QString());
    return r.ok && r.wellFormed;
}

QString OldFormatReader::categoryName(const QString &stored)
{
    return isIntegerText(stored) ? QStringLiteral("Category_") + stored : stored;
}

OldFormatReader::Result OldFormatReader::read(PasteList &list, QStringView content, const QString &dataFilePath)
{
    Result result;
    // When no loader was set, bitmaps are read with BitmapFiles::load.
    if (!m_loadBitmap)
        m_loadBitmap = &BitmapFiles::load;
    const QList<QStringView> lines = splitLines(content);
    const qsizetype end = lines.size();
    qsizetype i = 0;
    while (i < end && !lines[i].isEmpty())
        list.appendCategory(categoryName(lines[i++].toString()));
    // Content with no empty line gives separated false. The ++i below then steps past the end, so
    // no items are read.
    const bool separated = i < end;
    const int declared = list.categoryCount();
    ++i; // the empty line

    const QDir folder = QFileInfo(dataFilePath).absoluteDir();
    auto fail = [&](const char *what) {
        // Line numbers in faults are 1-based and point at the line where reading stood.
        result.fault = QStringLiteral("line %1: %2").arg(i + 1).arg(QLatin1String(what));
        return result;
    };
    auto number = [&](qsizetype at) { return parseIntegerText(lines[at]); };
    while (i < end) {
        // Empty lines after the last item end the file.
        qsizetype rest = i;
        while (rest < end && lines[rest].isEmpty())
            ++rest;
        if (rest == end)
            break;
        // An item needs a category line, an alias line and a count line, then count text lines and
        // four flag lines: seven lines when the count is 0.
        if (end - i < 3)
            return fail("item cut short");
        const QString category = categoryName(lines[i].toString());
        TItemRec item;
        item.Alias = lines[i + 1].toString();
        const auto n = number(i + 2);
        if (!n)
            return fail("text line count is not an integer");
        i += 3;
        // A negative count reads as no text lines.
        const qint32 count = std::max<qint32>(*n, 0);
        if (end - i < qsizetype(count) + 4)
            return fail("item cut short");
        QStringList text;
        for (qint32 k = 0; k < count; ++k)
            text.append(lines[i + k].toString());
        item.Text = text.join(QStringLiteral("\r\n"));
        i += count;
        const auto action = number(i), method = number(i + 1), kind = number(i + 2), repeat = number(i + 3);
        if (!action || !method || !kind || !repeat)
            return fail("flag is not an integer");
        i += 4;
        // Flags outside the byte range are clamped, so 300 becomes 255 and -1 becomes 0. An action
        // number that no action has is kept as read.
        item.Action = actionFromStored(std::uint8_t(std::clamp(*action, 0, 255)));
        item.PasteMethod = std::uint8_t(std::clamp(*method, 0, 255));
        item.Kind = std::uint8_t(std::clamp(*kind, 0, 255));
        item.RepeatCount = *repeat;
        if (item.isImage()) {
            // Only the file name is used, with backslashes taken as separators: "C:\old\b12.bmp"
            // is looked for as "b12.bmp" beside the data file.
            const QString name = QFileInfo(QString(item.Text).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
            const QString path = folder.absoluteFilePath(name);
            auto picture = name.isEmpty() ? std::nullopt : m_loadBitmap(path);
            if (!picture) {
                m_feedback.notify(QString::fromLatin1(msg::kTitleError),
                                  QString::fromLatin1(msg::kOldBitmapMissing) + path +
                                      QString::fromLatin1(msg::kBitmapNotFoundSuffix));
                // The item is dropped, but its lines have already been passed, so reading goes on
                // with the next item.
                continue;
            }
            item.Picture = std::move(*picture);
            // The picture gets a new bitmap file at the next save, and the old path is returned so
            // that file can be deleted afterwards.
            item.markPictureChanged();
            result.oldBitmapFiles.append(path);
        }
        int index = list.indexOfCategory(category);
        // An item that names an unknown category creates it, which makes the read not well formed.
        if (index < 0)
            index = list.appendCategory(category);
        list.appendItem(index, std::move(item));
    }
    result.ok = true;
    result.wellFormed = separated && declared > 0 && list.categoryCount() == declared;
    return result;
}

} // namespace clipsheaf
