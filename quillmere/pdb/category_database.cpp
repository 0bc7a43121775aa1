/*
 * Reads the category names kept in a backup folder. read finds the file by its exact name or by a
 * case-insensitive match, reads it whole and passes the bytes to parse. parse checks the header's
 * type and creator, limits the application-info block by the first record's offset or the image
 * end, and decodes up to NameCount fixed-size names as CP1252. Any failure before parsing, and any
 * image that is not a category database, gives the single disabled "Unfiled" entry.
 */
#include "quillmere/pdb/category_database.h"

#include "platform/core/text_codec.h"
#include "quillmere/pdb/pdb_format.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace quillmere {

namespace {

// The fallback result: available is false, so the caller shows this one name disabled.
CategoryDatabase::Names unfiled()
{
    return {{QStringLiteral("Unfiled")}, false};
}

// The file by its exact name, else a name differing only in case (backup
// folders are copied from systems that ignore case).
QString locate(const QString &folder)
{
    const QDir dir(folder);
    if (dir.exists(CategoryDatabase::FileName))
        return dir.filePath(CategoryDatabase::FileName);
    // Only files are listed, so a folder with a matching name is never picked.
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &entry : entries) {
        if (entry.compare(CategoryDatabase::FileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

} // namespace

CategoryDatabase::Names CategoryDatabase::parse(QByteArrayView image)
{
    using namespace PdbFormat;
    if (image.size() < HeaderSize)
        return unfiled();
    if (image.sliced(TypeAt, 4) != CategoryType || image.sliced(CreatorAt, 4) != Creator)
        return unfiled();
    const quint64 size = quint64(image.size());
    const quint64 appInfo = qFromBigEndian<quint32>(image.data() + AppInfoAt);
    const int records = qFromBigEndian<quint16>(image.data() + RecordCountAt);
    // The block ends at the first record when it starts before it. For example, appInfo 80 and a
    // first record at 400 give 80..400; otherwise the block runs to the image end.
    quint64 end = size;
    if (records > 0 && HeaderSize + EntrySize <= size) {
        const quint64 firstRecord = qFromBigEndian<quint32>(image.data() + HeaderSize);
        if (appInfo < firstRecord)
            end = qMin(firstRecord, size);
    }
    Names result;
    result.available = true;
    // A zero offset, or one at or past the end, means there is no block. The database is still
    // usable, so the result is available with an empty list rather than "Unfiled".
    if (appInfo == 0 || appInfo >= end)
        return result;
    // A 16-bit field, then 16 names of 16 bytes; names the block does not
    // reach count as empty.
    for (int i = 0; i < NameCount; ++i) {
        const quint64 at = appInfo + 2 + quint64(NameSize) * quint64(i);
        if (at + NameSize > end)
            break;
        const QByteArrayView field(image.data() + at, NameSize);
        const qsizetype nul = field.indexOf('\0');
        const QByteArrayView name = nul < 0 ? field : field.first(nul);
        if (!name.isEmpty())
            result.names.append(platform::Cp1252::toUnicode(name.data(), name.size()));
    }
    return result;
}

CategoryDatabase::Names CategoryDatabase::read(const QString &backupFolder)
{
    if (backupFolder.isEmpty())
        return unfiled();
    const QString path = locate(backupFolder);
    if (path.isEmpty())
        return unfiled();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unfiled();
    return parse(file.readAll());
}

} // namespace quillmere
