/*
 * Turns a PasteList into the CP1252 line layout of a data file and saves it. storedFormOf and
 * encode(StoredGroupList) go through the shared stored form. encode(PasteList) writes the lines
 * directly and uses storedItemFor only for items whose text CP1252 cannot hold. save first gives
 * each picture a bitmap file belonging to this data file, then replaces the data file durably,
 * then sweeps unused bitmap files; the list is marked saved only after all of this succeeds.
 */
#include "clipsheaf/model/group_list_writer.h"

#include "clipsheaf/model/ansi_text.h"
#include "clipsheaf/model/bitmap_files.h"
#include "platform/core/durable_file.h"
#include "platform/core/text_codec.h"

#include <QFileInfo>
#include <QSet>

#include <chrono>
#include <random>

namespace clipsheaf {

StoredGroupList GroupListWriter::storedFormOf(const PasteList &list)
{
    StoredGroupList stored;
    stored.trailer = QString::fromLatin1(kTrailer);
    stored.finalLineBreak = true;
    stored.categories.reserve(list.categoryCount());
    for (int c = 0; c < list.categoryCount(); ++c) {
        const Category &category = list.category(c);
        StoredCategory sc;
        // Each field takes exactly one line, so the category name is forced onto one line.
        sc.name = singleLine(category.name);
        sc.limit = category.rec.Limit;
        sc.locked = category.rec.Locked;
        sc.items.reserve(category.itemCount());
        for (const auto &item : category.items) {
            const ItemFlags flags {item->Action, item->PasteMethod, item->Kind, item->RepeatCount};
            sc.items.append(storedItemFor(item->Alias, item->Text, flags, item->ExtraText));
        }
        stored.categories.append(std::move(sc));
    }
    return stored;
}

QByteArray GroupListWriter::encode(const StoredGroupList &stored)
{
    return platform::Cp1252::fromUnicode(serializeStoredGroupList(stored));
}

QByteArray GroupListWriter::encode(const PasteList &list)
{
    const QLatin1String crlf("\r\n");
    // A rough size guess, so the output string rarely has to grow.
    qsizetype estimate = 16;
    for (int c = 0; c < list.categoryCount(); ++c) {
        for (const auto &item : list.category(c).items)
            estimate += item->Alias.size() + item->Text.size() + item->ExtraText.size() + 24;
    }
    QString out;
    out.reserve(estimate);
    // A field holding a CR LF is passed through singleLine; any other field is copied as it is.
    auto oneLine = [&](const QString &field) {
        if (nextCrLf(field, 0) < 0)
            out += field;
        else
            out += singleLine(field);
        out += crlf;
    };
    for (int c = 0; c < list.categoryCount(); ++c) {
        const Category &category = list.category(c);
        oneLine(category.name);
        // Each category is written as its name, Limit, Locked and item count, one per line.
        out += QString::number(category.rec.Limit) + crlf;
        out += QString::number(category.rec.Locked) + crlf;
        out += QString::number(category.itemCount()) + crlf;
        for (const auto &item : category.items) {
            const ItemFlags flags {item->Action, item->PasteMethod, item->Kind, item->RepeatCount};
            if (!platform::Cp1252::fits(item->Alias) || !platform::Cp1252::fits(item->Text) ||
                (item->Action == ItemAction::ExtraText && !platform::Cp1252::fits(item->ExtraText))) {
                // Rare: the stored form carries the added line for them.
                const StoredItem stored = storedItemFor(item->Alias, item->Text, flags, item->ExtraText);
                out += stored.alias + crlf;
                out += QString::number(stored.lineCount) + crlf;
                if (stored.lineCount > 0)
                    out += stored.text + crlf;
                for (const QString &line : stored.skipped)
                    out += line + crlf;
                out += stored.flags + crlf;
                if (stored.repeatLine)
                    out += *stored.repeatLine + crlf;
                if (stored.extraText)
                    out += *stored.extraText + crlf;
                continue;
            }
            oneLine(item->Alias);
            // The text is written with its own line breaks, so the count tells the reader how many
            // lines to take.
            const qint32 n = textLineCount(item->Text);
            out += QString::number(n) + crlf;
            // The whole text and one CR LF; an empty text still gets its line.
            out += item->Text;
            out += crlf;
            std::optional<QString> repeat;
            // composeFlags may hand back a repeat line, which is written straight after the flags.
            out += composeFlags(flags, &repeat);
            out += crlf;
            if (repeat)
                out += *repeat + crlf;
            if (item->Action == ItemAction::ExtraText)
                oneLine(item->ExtraText);
        }
    }
    out += QLatin1String(kTrailer);
    out += crlf;
    return platform::Cp1252::fromUnicode(out);
}

GroupListWriter::Result GroupListWriter::save(PasteList &list, const QString &path)
{
    Result result;
    // Through a symbolic link the file at its end is saved, and its pictures
    // live beside it.
    const QString dataPath = platform::DurableFile::targetOf(path);
    // Seeded from the clock; used only to pick new bitmap file names.
    std::mt19937 random(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));

    const QString folder = QFileInfo(dataPath).absolutePath();
    const QString dataName = QFileInfo(dataPath).fileName();
    QSet<QString> inUse;
    for (int c = 0; c < list.categoryCount(); ++c) {
        for (int r = 0; r < list.category(c).itemCount(); ++r) {
            TItemRec &item = list.item(c, r);
            if (!item.isImage())
                continue;
            const QFileInfo named(item.Text);
            // Each data file keeps its own bitmap files, so that sweeping
            // one data file's folder never takes a picture another still uses.
            const bool own =
                named.absolutePath() == folder && BitmapFiles::belongsTo(dataName, named.fileName()) && named.isFile();
            if (item.Picture.isNull() && !named.isFile())
                continue; // nothing to write; the reader will report it missing
            // A loaded picture that is not already this data file's own file is written to a new
            // file beside the data file, and the item is pointed at that file. If this write
            // fails, the save stops before the data file is touched.
            if (!own && !item.Picture.isNull()) {
                const QString bitmap = BitmapFiles::newPath(dataPath, random);
                if (!BitmapFiles::write(bitmap, item.Picture)) {
                    result.error = QStringLiteral("cannot write the bitmap file %1").arg(bitmap);
                    return result;
                }
                item.Text = bitmap;
                result.newBitmapFiles.append(bitmap);
            }
            // Every image path still in use is recorded, so the sweep keeps it.
            inUse.insert(QFileInfo(item.Text).absoluteFilePath());
        }
    }
    // Files the reader could not load are kept as well.
    inUse.unite(list.keptFiles());
    // New bitmaps are flushed to disk before the data file that names them replaces the old one.
    if (!result.newBitmapFiles.isEmpty())
        platform::DurableFile::flushFileSystemOf(QFileInfo(dataPath).absolutePath());
    reach(Stage::BitmapsWritten);

    platform::DurableFile file;
    // beforeReplace runs after the new content is written and before it replaces the file, marking
    // the DataFileReady stage.
    file.beforeReplace = [this] { reach(Stage::DataFileReady); };
    const platform::DurableFile::Result written = file.write(dataPath, encode(list));
    if (!written.ok) {
        result.error = written.error;
        return result;
    }
    reach(Stage::DataFileReplaced);

    // The sweep runs only after the data file is replaced, so the file on disk never names a
    // bitmap that has been deleted.
    result.sweptFiles = BitmapFiles::sweep(dataPath, inUse);
    result.ok = true;
    list.markSaved();
    list.rebuildCurrentList();
    return result;
}

} // namespace clipsheaf
