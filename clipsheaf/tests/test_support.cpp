/*
 * Helpers shared by the tests. RecordingFeedback keeps what a load reports, and loadFile runs the
 * program's loader while keeping the list, the feedback and the outcome together in one heap
 * object. readBytes and writeBytes give raw file access. textItem, samplePicture and fillSample
 * build items, pictures and whole lists whose contents follow their arguments. describe turns a
 * list into one string per category and per item, so two lists can be compared as plain string
 * lists.
 */
#include "test_support.h"

#include <QFile>
#include <QFileInfo>

namespace clipsheaf::testing {

// Drops the titles and keeps only the text of each recorded message, in the order the messages
// arrived.
QStringList RecordingFeedback::texts() const
{
    QStringList out;
    for (const auto &m : messages)
        out.append(m.second);
    return out;
}

std::unique_ptr<LoadedList> loadFile(const QString &path, bool makeBackup)
{
    // The list and the feedback are built inside one heap object before the loader sees them, so
    // the pointer returned carries the very objects the load wrote into.
    auto loaded = std::make_unique<LoadedList>();
    // The loader gets the absolute folder of the loaded file as its second argument, whatever
    // folder the caller's path was relative to.
    GroupListLoader loader(loaded->feedback, QFileInfo(path).absolutePath(), makeBackup);
    loaded->result = loader.load(loaded->list, path);
    return loaded;
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, so the caller cannot tell it apart from
    // an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Truncate makes a shorter write replace the old content rather than overlay its start; a file
    // that cannot be opened is left alone without a report.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

TItemRec textItem(const QString &text, const QString &alias)
{
    TItemRec item;
    item.Text = text;
    // An empty alias is replaced by textAlias(text), so textItem("abc") gets an alias derived from
    // its text instead of a blank one.
    item.Alias = alias.isEmpty() ? textAlias(text) : alias;
    return item;
}

QImage samplePicture(int width, int height, int seed)
{
    // Each channel is masked to 0..255, so the pattern depends only on position and seed: pixel
    // (1, 2) with seed 0 is (7, 26, 3).
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) & 0xFF, (y * 13 + seed * 3) & 0xFF, (x ^ y ^ seed) & 0xFF));
    }
    return image;
}

void fillSample(PasteList &list, int variant, int categories, int itemsPerCategory, int images)
{
    for (int c = 0; c < categories; ++c) {
        // The limit is 0 for every third category (c = 0, 3, 6, ...) and 20000 for the rest, and
        // the second field alternates 0, 1 with c.
        const int index =
            list.appendCategory(QStringLiteral("Category %1").arg(c), TCategoryRec {c % 3 == 0 ? 0 : 20000, c % 2});
        for (int i = 0; i < itemsPerCategory; ++i) {
            // The text depends on variant, item and category, so lists made with different
            // variants differ item by item; every text also carries a CRLF break, double quotes
            // and a tab. The last number is i*31 % 97, so item 2 gets 62.
            TItemRec item =
                textItem(QStringLiteral("Variant %1 text %2 of %3\r\nsecond line with \"quotes\" and tabs\t%4")
                             .arg(variant)
                             .arg(i)
                             .arg(c)
                             .arg(i * 31 % 97));
            // Action codes cycle 0..5, paste methods 0..2 and repeat counts 0..12, so item 7 gets
            // action code 1, method 1 and repeat count 7.
            item.Action = actionFromStored(std::uint8_t(i % 6));
            item.PasteMethod = std::uint8_t(i % 3);
            item.RepeatCount = i % 13;
            // Extra text is filled only for items whose action is ExtraText.
            if (item.Action == ItemAction::ExtraText)
                item.ExtraText = QStringLiteral("extra %1").arg(i);
            list.appendItem(index, item);
        }
        // Image items go only into the first category, after its text items. Their sizes run
        // 16..20 by 9..15 pixels, and each picture is seeded with i + variant.
        if (c == 0) {
            for (int i = 0; i < images; ++i)
                list.appendItem(index, capturedImageItem(samplePicture(16 + i % 5, 9 + i % 7, i + variant), QString()));
        }
    }
    // A list with no categories gets -1, meaning no current category.
    list.setCurrentCategory(categories > 0 ? 0 : -1);
}

QStringList describe(const PasteList &list)
{
    QStringList out;
    // For each category this writes one bracketed line with its name, limit and lock flag,
    // followed by one line for each of its items.
    for (int c = 0; c < list.categoryCount(); ++c) {
        const Category &cat = list.category(c);
        out.append(QStringLiteral("[%1|%2|%3]").arg(cat.name).arg(cat.rec.Limit).arg(cat.rec.Locked));
        for (const auto &item : cat.items) {
            // The two-argument arg fills %1 with the alias and %2 with the text in one step. Image
            // items show "<image>" in place of their text and end with the picture's WxH; text
            // items end with an empty field.
            out.append(QStringLiteral("%1|%2|%3%4%5|%6|%7|%8")
                           .arg(item->Alias, item->isImage() ? QStringLiteral("<image>") : item->Text)
                           .arg(storedAction(item->Action))
                           .arg(item->PasteMethod)
                           .arg(item->Kind)
                           .arg(item->RepeatCount)
                           .arg(item->ExtraText)
                           .arg(item->isImage()
                                    ? QStringLiteral("%1x%2").arg(item->Picture.width()).arg(item->Picture.height())
                                    : QString()));
        }
    }
    return out;
}

} // namespace clipsheaf::testing
