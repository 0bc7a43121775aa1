/*
 * Turns a data file path into a filled PasteList and a Result. loadFile reads the bytes and takes
 * one of three paths: createNew for a missing or blank file, convertOldFormat for the earlier
 * layout, or parsing and filling through GroupListReader. Damage goes to recover, which saves a
 * ".corrupt" copy and reruns loadFile once on the ".~bk" backup. The recovering flag prevents a
 * second recovery and stops a backup being made from the backup. Each outcome sets the current
 * category to 0, or to -1 when the list is empty.
 */
#include "clipsheaf/model/group_list_loader.h"

#include "clipsheaf/model/bitmap_files.h"
#include "clipsheaf/model/category_name.h"
#include "clipsheaf/model/group_list_writer.h"
#include "clipsheaf/model/messages.h"
#include "clipsheaf/model/old_format_reader.h"
#include "clipsheaf/model/regular_file.h"
#include "clipsheaf/model/stored_group_list.h"
#include "platform/core/durable_file.h"
#include "platform/core/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace clipsheaf {

namespace {
QString title(const char *t)
{
    return QString::fromLatin1(t);
}

bool copyDurably(const QString &path, const QByteArray &bytes)
{
    return platform::DurableFile().write(path, bytes).ok;
}
} // namespace

GroupListLoader::GroupListLoader(LoadFeedback &feedback, QString defaultFolder, bool makeBackup) :
    m_feedback(feedback), m_defaultFolder(std::move(defaultFolder)), m_makeBackup(makeBackup),
    m_loadBitmap(&BitmapFiles::load)
{
}

GroupListLoader::Result GroupListLoader::load(PasteList &list, const QString &path)
{
    return loadFile(list, path, false);
}

bool GroupListLoader::saveOrReport(PasteList &list, const QString &path)
{
    GroupListWriter writer;
    const auto saved = writer.save(list, path);
    if (!saved.ok)
        m_feedback.notify(title(msg::kTitleError),
                          QString::fromLatin1(msg::kSaveFailed) + QStringLiteral("\r\n\r\n") + saved.error);
    return saved.ok;
}

GroupListLoader::Result GroupListLoader::loadFile(PasteList &list, const QString &requested, bool recovering)
{
    list.clear();
    // Relative paths are made absolute. An empty or missing path falls back to "data.db" in the
    // default folder.
    QString path = requested.isEmpty() ? QString() : QFileInfo(requested).absoluteFilePath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        path = QDir(m_defaultFolder).absoluteFilePath(defaultFileName());

    // Only a regular file of a data file's size is read; anything else counts
    // as there but unreadable.
    RegularFile::Outcome read = RegularFile::read(path, RegularFile::kMaximumDataFileSize);
    const bool readable = read.ok();
    QByteArray bytes = std::move(read.bytes);
    const QString content = platform::Cp1252::toUnicode(bytes);
    const QList<QStringView> lines = splitLines(content);
    if (!readable && QFileInfo::exists(path)) {
        // There but unreadable (permissions): start afresh without saving
        // over it.
        Result result = createNew(list, QString(), bytes);
        result.path = path;
        return result;
    }
    // At this point an unreadable path does not exist. That case, an empty file, or a blank first
    // line gets a new list saved at this path.
    if (!readable || lines.isEmpty() || lines[0].trimmed().isEmpty())
        return createNew(list, path, bytes);

    // A file holding only the trailer line is an empty list in the current layout. Otherwise the
    // current layout has a number (the first category's Limit) on its second line; without one the
    // file is taken for the earlier layout.
    const bool onlyTrailer = lines.size() == 1 && lines[0].contains(QLatin1String(kTrailerMark));
    if (!onlyTrailer && (lines.size() < 2 || !isIntegerText(lines[1])))
        return convertOldFormat(list, path, bytes, content, recovering);

    StoredParse parsed = parseStoredGroupList(content);
    // An earlier-layout file whose second category name is a number looks
    // like the current layout; it is converted rather than taken for damaged.
    if (!parsed.ok && OldFormatReader::isEarlierLayout(content))
        return convertOldFormat(list, path, bytes, content, recovering);
    GroupListReader reader(m_feedback, bytes.size());
    reader.setBitmapLoader(m_loadBitmap);
    reader.setDataFilePath(platform::DurableFile::targetOf(path));
    // The list is filled even when parsing failed, so a Failed result keeps whatever could be
    // read.
    reader.fill(list, std::move(parsed.list));
    if (!parsed.ok)
        return recover(list, path, bytes, recovering);

    Result result;
    result.outcome = Outcome::Loaded;
    result.path = path;
    result.droppedItems = reader.droppedItems();
    // The backup is the file's bytes exactly as read. It is written only after a clean parse, and
    // never while loading the backup itself.
    if (m_makeBackup && !recovering)
        result.backupWritten = copyDurably(backupPathFor(path), bytes);
    list.setCurrentCategory(list.categoryCount() > 0 ? 0 : -1);
    list.markSaved();
    return result;
}

GroupListLoader::Result GroupListLoader::createNew(PasteList &list, const QString &path, const QByteArray &bytes)
{
    // A file that is there but unreadable as a group list is kept aside
    // before the new list takes its place.
    if (!bytes.isEmpty() && !path.isEmpty())
        copyDurably(corruptPathFor(path), bytes);
    m_feedback.notify(title(msg::kTitleError), QString::fromLatin1(msg::kDataFileNotFound));
    list.clear();
    list.appendCategory(QStringLiteral("Category1"));
    list.setCurrentCategory(0);
    Result result;
    result.outcome = Outcome::CreatedNew;
    result.path = path;
    if (path.isEmpty()) {
        // With no path there is nothing to save to, so the list stays marked edited.
        list.markEdited();
        return result;
    }
    // The folder is created first, so the default file can be saved into a per-user folder that
    // does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (saveOrReport(list, path))
        list.markSaved();
    else
        list.markEdited();
    return result;
}

GroupListLoader::Result GroupListLoader::convertOldFormat(PasteList &list, const QString &path, const QByteArray &bytes,
                                                          QStringView content, bool recovering)
{
    m_feedback.notify(title(msg::kTitleInformation), QString::fromLatin1(msg::kOldFormat));
    OldFormatReader reader(m_feedback);
    reader.setBitmapLoader(m_loadBitmap);
    const auto read = reader.read(list, content, path);
    if (!read.ok)
        return recover(list, path, bytes, recovering);
    list.setCurrentCategory(list.categoryCount() > 0 ? 0 : -1);
    Result result;
    result.outcome = Outcome::Converted;
    result.path = path;
    // If the converted list cannot be saved, the list stays marked edited and the old bitmap files
    // are left in place.
    if (!saveOrReport(list, path)) {
        list.markEdited();
        return result;
    }
    for (const QString &old : read.oldBitmapFiles) {
        // An old bitmap entry that resolves to the data file itself is never deleted.
        if (QFileInfo(old).absoluteFilePath() != path)
            QFile::remove(old);
    }
    m_feedback.notify(title(msg::kTitleInformation), QString::fromLatin1(msg::kConversionDone));
    return result;
}

GroupListLoader::Result GroupListLoader::recover(PasteList &list, const QString &path, const QByteArray &bytes,
                                                 bool recovering)
{
    const QString corrupt = corruptPathFor(path);
    copyDurably(corrupt, bytes);
    m_feedback.notify(title(msg::kTitleError),
                      QString::fromLatin1(msg::kCorruptCopied) + QStringLiteral(" \"") + corrupt + QLatin1Char('"') +
                          QString::fromLatin1(msg::kCorruptRequest));
    const QString backup = backupPathFor(path);
    // The nested loadFile runs with recovering set, so if the backup is damaged too, recover
    // reports that there is no backup instead of looping.
    if (!recovering && QFileInfo(backup).isFile()) {
        m_feedback.notify(title(msg::kTitleInformation), QString::fromLatin1(msg::kLoadingBackup));
        Result result = loadFile(list, backup, true);
        result.fromBackup = true;
        return result;
    }
    m_feedback.notify(title(msg::kTitleError), QString::fromLatin1(msg::kNoBackup));
    list.setCurrentCategory(list.categoryCount() > 0 ? 0 : -1);
    Result result;
    result.outcome = Outcome::Failed;
    result.path = path;
    return result;
}

} // namespace clipsheaf
