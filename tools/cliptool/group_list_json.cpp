/*
 * Converts a stored group list to JSON and back. dumpToJson reads the data file as code page 1252
 * text, checks that it is in the current layout, parses it and emits each category with its items.
 * An item whose settings would not rebuild its stored lines also gets an "exact" object.
 * buildFromJson works in a fixed order: it reads the whole JSON into a StoredGroupList plus the
 * pending pictures, chooses each picture's file, checks the list, writes the pictures, replaces
 * the data file and finally hands the set of files in use to BitmapFiles::sweep. One JsonReader
 * passes through every reading helper and keeps the first fault, worded with its category and item
 * position.
 */
#include "group_list_json.h"

#include "clipsheaf/model/bitmap_files.h"
#include "clipsheaf/model/category_name.h"
#include "clipsheaf/model/item_rec.h"
#include "clipsheaf/model/regular_file.h"
#include "clipsheaf/model/stored_group_list.h"
#include "platform/core/durable_file.h"
#include "platform/core/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <chrono>
#include <random>

using namespace clipsheaf;

namespace cliptool {

namespace {
Outcome failure(const QString &error)
{
    return Outcome {false, error};
}

bool writeDurably(const QString &path, const QByteArray &bytes, QString *error = nullptr)
{
    // r.error is copied even on success. Callers read it only when the result is false.
    const platform::DurableFile::Result r = platform::DurableFile().write(path, bytes);
    if (error)
        *error = r.error;
    return r.ok;
}

QJsonArray toArray(const QStringList &list)
{
    QJsonArray a;
    for (const QString &s : list)
        a.append(s);
    return a;
}

QJsonObject itemToJson(const StoredItem &item, const QString &dataPath)
{
    QJsonObject o;
    o.insert("alias", item.alias);
    o.insert("text", item.text);
    // Empty when the stored flags and repeat line cannot be read as settings; such an item is
    // dumped only with its "exact" lines.
    const auto flags = interpretFlags(item.flags, item.repeatLine);
    bool exact = !flags;
    if (flags) {
        o.insert("action", storedAction(flags->action));
        o.insert("pasteMethod", flags->pasteMethod);
        o.insert("kind", flags->kind);
        o.insert("repeatCount", flags->repeatCount);
        // Rebuilding the item from its settings must give back exactly what was read. Otherwise
        // the "exact" object keeps the lines as found, so file -> JSON -> file keeps the same
        // bytes.
        exact = storedItemFor(item.alias, item.text, *flags, item.extraText.value_or(QString())) != item;
        // Kind 1 marks an image item, whose text names its bitmap file.
        if (flags->kind == 1) {
            // Found and read as the program itself does: by name beside the
            // data file when the stored path is not there, regular files only.
            const auto bitmap = BitmapFiles::readFile(BitmapFiles::locate(item.text, dataPath));
            // A picture that cannot be read is dumped as null, which bitmapFromJson reads back as
            // "no picture".
            o.insert("bitmap", bitmap ? QJsonValue(QString::fromLatin1(bitmap->toBase64())) : QJsonValue());
        }
    }
    if (item.extraText)
        o.insert("extraText", *item.extraText);
    if (exact) {
        QJsonObject e;
        e.insert("lines", item.lineCount);
        e.insert("skipped", toArray(item.skipped));
        e.insert("flags", item.flags);
        if (item.repeatLine)
            e.insert("repeatLine", *item.repeatLine);
        o.insert("exact", e);
    }
    return o;
}

// Reads the JSON fields, naming the place of the first fault.
class JsonReader {
public:
    // Each helper stops at the first fault it reports, so this holds the first fault's message.
    QString error;

    // An absent optional key succeeds and leaves *out untouched. A present key must hold a string
    // whose every character has a code page 1252 byte.
    bool string(const QJsonObject &o, const char *key, QString *out, bool required, const QString &where)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() && !required)
            return true;
        if (!v.isString())
            return fault(where, QStringLiteral("\"%1\" must be a string").arg(QLatin1String(key)));
        *out = v.toString();
        if (!encodable(*out))
            return fault(where,
                         QStringLiteral("\"%1\" holds a character the code page cannot store").arg(QLatin1String(key)));
        return true;
    }

    bool integer(const QJsonObject &o, const char *key, qint64 lo, qint64 hi, qint64 *out, bool required,
                 const QString &where)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() && !required)
            return true;
        // The 0.5 default fails the integral test for any non-number. Bounds are inclusive: with
        // lo 0 and hi 9, 3 passes, while 3.5 (qint64 gives 3) and 10 fail.
        const double d = v.toDouble(0.5);
        if (!v.isDouble() || d != double(qint64(d)) || d < double(lo) || d > double(hi))
            return fault(
                where,
                QStringLiteral("\"%1\" must be an integer from %2 to %3").arg(QLatin1String(key)).arg(lo).arg(hi));
        *out = qint64(d);
        return true;
    }

    bool fault(const QString &where, const QString &what)
    {
        // An empty `where` gives the bare message; otherwise the result reads like "category 2,
        // item 3: must be an object".
        error = where.isEmpty() ? what : where + QStringLiteral(": ") + what;
        return false;
    }

private:
    static bool encodable(const QString &s)
    {
        for (QChar c : s) {
            // A negative result from charToByte means the character has no byte in the code page.
            if (platform::Cp1252::charToByte(c) < 0)
                return false;
        }
        return true;
    }
};

// An image item's picture, waiting for the file name it will be written to.
struct PendingBitmap {
    // Indexes from 0 into list->categories and that category's items, used later to find the item
    // whose text names the file.
    qsizetype category;
    qsizetype item;
    QByteArray bytes;
    QString target; // set once the file name is chosen
};

// An item given with its lines as found ("exact"): taken as it stands.
bool exactItemFromJson(JsonReader &r, const QJsonObject &e, const QString &where, StoredItem *item)
{
    // "lines" and "flags" are required here; "lines" must fit a 32-bit signed count.
    qint64 lines = 0;
    if (!r.integer(e, "lines", INT32_MIN, INT32_MAX, &lines, true, where) ||
        !r.string(e, "flags", &item->flags, true, where))
        return false;
    QString repeat;
    if (!r.string(e, "repeatLine", &repeat, false, where))
        return false;
    // string() succeeds without a value when the key is absent, so presence alone decides whether
    // the item has a repeat line.
    if (e.contains("repeatLine"))
        item->repeatLine = repeat;
    // An absent "skipped" becomes an empty array below, so the item then has no skipped lines.
    const QJsonValue skipped = e.value("skipped");
    if (!skipped.isUndefined() && !skipped.isArray())
        return r.fault(where, QStringLiteral("\"skipped\" must be a list of strings"));
    for (const QJsonValue &s : skipped.toArray()) {
        if (!s.isString())
            return r.fault(where, QStringLiteral("\"skipped\" must be a list of strings"));
        item->skipped.append(s.toString());
    }
    item->lineCount = qint32(lines);
    return true;
}

// An item given by its settings: stored as the program writes them.
bool settingsItemFromJson(JsonReader &r, const QJsonObject &o, const QString &where, bool hasExtra,
                          const QString &extra, StoredItem *item)
{
    // Any setting left out is read as 0.
    qint64 action = 0, method = 0, kind = 0, repeat = 0;
    if (!r.integer(o, "action", 0, 9, &action, false, where) ||
        !r.integer(o, "pasteMethod", 0, 9, &method, false, where) || !r.integer(o, "kind", 0, 9, &kind, false, where) ||
        !r.integer(o, "repeatCount", INT32_MIN, INT32_MAX, &repeat, false, where))
        return false;
    // Extra text must be given exactly when the action is the stored value of
    // ItemAction::ExtraText, both ways round.
    if (hasExtra != (action == storedAction(ItemAction::ExtraText)))
        return r.fault(where, QStringLiteral("\"extraText\" goes with action 5 and only with it"));
    const ItemFlags flags {actionFromStored(std::uint8_t(action)), std::uint8_t(method), std::uint8_t(kind),
                           int(repeat)};
    // storedItemFor builds a whole new item, so the alias given is kept for comparison. If the
    // rebuilt alias or extra text differs from its input, the fault reports a line break.
    const QString alias = item->alias;
    *item = storedItemFor(alias, item->text, flags, extra);
    if (item->alias != alias || (item->extraText && *item->extraText != extra))
        return r.fault(where, QStringLiteral("a one-line field holds a line break"));
    return true;
}

// The picture an image item carries, if any.
bool bitmapFromJson(JsonReader &r, const QJsonObject &o, const QString &where, std::optional<QByteArray> *bitmap)
{
    const QJsonValue b = o.value("bitmap");
    if (b.isString()) {
        // Aborting on decoding errors makes bad characters fail the decode instead of being
        // skipped.
        const auto decoded =
            QByteArray::fromBase64Encoding(b.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return r.fault(where, QStringLiteral("\"bitmap\" is not valid base64"));
        *bitmap = *decoded;
    } else if (!b.isUndefined() && !b.isNull()) {
        return r.fault(where, QStringLiteral("\"bitmap\" must be base64 text or null"));
    }
    return true;
}

bool itemFromJson(JsonReader &r, const QJsonObject &o, const QString &where, StoredItem *item,
                  std::optional<QByteArray> *bitmap)
{
    QString extra;
    // "alias" and "text" are required for both item forms.
    if (!r.string(o, "alias", &item->alias, true, where) || !r.string(o, "text", &item->text, true, where) ||
        !r.string(o, "extraText", &extra, false, where))
        return false;
    // An absent "extraText" and an empty one both leave `extra` empty, so only the key's presence
    // tells them apart.
    const bool hasExtra = o.contains("extraText");
    const QJsonValue exactValue = o.value("exact");
    // An "exact" object takes precedence: in that case action, pasteMethod, kind and repeatCount
    // are not read at all.
    if (exactValue.isObject()) {
        if (!exactItemFromJson(r, exactValue.toObject(), where, item))
            return false;
        if (hasExtra)
            item->extraText = extra;
    } else if (!exactValue.isUndefined()) {
        return r.fault(where, QStringLiteral("\"exact\" must be an object"));
    } else if (!settingsItemFromJson(r, o, where, hasExtra, extra, item)) {
        return false;
    }
    // A picture is read for either item form.
    return bitmapFromJson(r, o, where, bitmap);
}

// The top-level object, which must hold a "categories" list.
std::optional<QJsonObject> rootFromJson(JsonReader &r, const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // The offset is where parsing stopped in the input bytes.
        r.fault({}, QStringLiteral("JSON at offset %1: %2").arg(parseError.offset).arg(parseError.errorString()));
        return std::nullopt;
    }
    // Once this passes, listFromJson can take "categories" as an array without checking again.
    if (!doc.isObject() || !doc.object().value("categories").isArray()) {
        r.fault({}, QStringLiteral("JSON: the top level must be an object with a \"categories\" list"));
        return std::nullopt;
    }
    return doc.object();
}

// The trailer line and whether the file ends in a line break.
bool endingFromJson(JsonReader &r, const QJsonObject &root, StoredGroupList *list)
{
    const QJsonValue trailer = root.value("trailer");
    // A string is taken as it stands and an absent key gets the default trailer. null leaves the
    // list without a trailer, as dumpToJson writes when the file had none.
    if (trailer.isString())
        list->trailer = trailer.toString();
    else if (trailer.isUndefined())
        list->trailer = QString::fromLatin1(kTrailer);
    else if (!trailer.isNull())
        return r.fault({}, QStringLiteral("\"trailer\" must be a string or null"));
    // Absent or not a boolean reads as true.
    list->finalLineBreak = root.value("finalLineBreak").toBool(true);
    return true;
}

// Category number `c` (from 0) with its items; their pictures go to `bitmaps`.
bool categoryFromJson(JsonReader &r, const QJsonValue &value, qsizetype c, StoredCategory *category,
                      std::vector<PendingBitmap> *bitmaps)
{
    // Positions in messages count from 1; `c` counts from 0.
    const QString where = QStringLiteral("category %1").arg(c + 1);
    if (!value.isObject())
        return r.fault(where, QStringLiteral("must be an object"));
    const QJsonObject o = value.toObject();
    // "limit" and "locked" are 0 when left out; they must fit 32 bits.
    qint64 limit = 0, locked = 0;
    if (!r.string(o, "name", &category->name, true, where) ||
        !r.integer(o, "limit", INT32_MIN, INT32_MAX, &limit, false, where) ||
        !r.integer(o, "locked", INT32_MIN, INT32_MAX, &locked, false, where))
        return false;
    category->limit = qint32(limit);
    category->locked = qint32(locked);
    // A category without "items" is read as empty.
    const QJsonValue items = o.value("items");
    if (!items.isUndefined() && !items.isArray())
        return r.fault(where, QStringLiteral("\"items\" must be a list"));
    const QJsonArray itemArray = items.toArray();
    for (qsizetype k = 0; k < itemArray.size(); ++k) {
        const QString itemWhere = QStringLiteral("category %1, item %2").arg(c + 1).arg(k + 1);
        if (!itemArray[k].isObject())
            return r.fault(itemWhere, QStringLiteral("must be an object"));
        StoredItem item;
        std::optional<QByteArray> bitmap;
        if (!itemFromJson(r, itemArray[k].toObject(), itemWhere, &item, &bitmap))
            return false;
        // `k` matches the item's index in category->items, because each item is appended in order
        // and any fault returns at once.
        if (bitmap)
            bitmaps->push_back({c, k, *bitmap, QString()});
        category->items.append(std::move(item));
    }
    return true;
}

bool listFromJson(JsonReader &r, const QJsonObject &root, StoredGroupList *list, std::vector<PendingBitmap> *bitmaps)
{
    // The trailer is read before any category, so a bad trailer is the fault reported even when
    // categories are also wrong.
    if (!endingFromJson(r, root, list))
        return false;
    const QJsonArray categories = root.value("categories").toArray();
    for (qsizetype c = 0; c < categories.size(); ++c) {
        StoredCategory category;
        if (!categoryFromJson(r, categories[c], c, &category, bitmaps))
            return false;
        list->categories.append(std::move(category));
    }
    return true;
}

// Where each bitmap goes: its own name when that belongs to the data file at
// `dataPath`, otherwise a new one, which the item then names. Every target
// is added to `inUse`.
bool placeBitmaps(JsonReader &r, const QString &dataPath, StoredGroupList *list, std::vector<PendingBitmap> *bitmaps,
                  QSet<QString> *inUse)
{
    const QFileInfo data(dataPath);
    // Seeded from the clock, so new names differ from run to run.
    std::mt19937 random(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (PendingBitmap &b : *bitmaps) {
        StoredItem &item = list->categories[b.category].items[b.item];
        const QFileInfo named(item.text);
        // A picture keeps its file only when the item's text is an absolute path in the data
        // file's folder and BitmapFiles::belongsTo accepts the name.
        const bool ours = named.isAbsolute() && named.absolutePath() == data.absolutePath() &&
            BitmapFiles::belongsTo(data.fileName(), named.fileName());
        QString target = ours ? named.absoluteFilePath() : QString();
        // A name the list already uses is never chosen for a new file. A kept name is not checked,
        // so two items naming the same file keep it, and the later one's bytes are written last.
        while (target.isEmpty() || (!ours && inUse->contains(target)))
            target = BitmapFiles::newPath(dataPath, random);
        if (!ours) {
            // The new file name replaces the text as a single line, so text that spans lines is
            // refused.
            if (item.lineCount > 1 || item.text.contains(QStringLiteral("\r\n")))
                return r.fault(QStringLiteral("category %1, item %2").arg(b.category + 1).arg(b.item + 1),
                               QStringLiteral("an image item's text must be one line"));
            item.text = target;
            // The item now names the file its picture will be written to, as one line.
            item.lineCount = 1;
        }
        inUse->insert(target);
        b.target = target;
    }
    return true;
}

// Writes each picture whose file does not already hold exactly its bytes.
bool writeBitmaps(JsonReader &r, const std::vector<PendingBitmap> &bitmaps)
{
    for (const PendingBitmap &b : bitmaps) {
        const auto existing = BitmapFiles::readFile(b.target);
        // Files that already hold exactly these bytes are left alone.
        if (!(existing && *existing == b.bytes) && !writeDurably(b.target, b.bytes))
            return r.fault({}, QStringLiteral("%1: cannot be written").arg(b.target));
    }
    return true;
}

// Adds the picture files the image items of `list` name.
void addImageFiles(const StoredGroupList &list, QSet<QString> *inUse)
{
    for (const StoredCategory &c : list.categories) {
        for (const StoredItem &item : c.items) {
            const auto flags = interpretFlags(item.flags, item.repeatLine);
            // Image items without a picture in the JSON keep their files too. A relative name
            // resolves against the current directory.
            if (flags && flags->kind == 1)
                inUse->insert(QFileInfo(item.text).absoluteFilePath());
        }
    }
}
} // namespace

Outcome dumpToJson(const QString &path, QByteArray *json)
{
    const RegularFile::Outcome read = RegularFile::read(path, RegularFile::kMaximumDataFileSize);
    // Only a file that cannot be opened gets this message; other read faults pass on RegularFile's
    // own text.
    if (read.status == RegularFile::Status::CannotOpen)
        return failure(QStringLiteral("%1: cannot be read").arg(path));
    if (!read.ok())
        return failure(read.error);
    const QByteArray &bytes = read.bytes;
    const QString content = platform::Cp1252::toUnicode(bytes);
    const QList<QStringView> lines = splitLines(content);
    if (lines.isEmpty() || lines[0].trimmed().isEmpty())
        return failure(QStringLiteral("%1: not a group list (the first line is blank)").arg(path));
    // A file of just the trailer line is an empty list. Any other file needs integer text on its
    // second line, or it is taken as the earlier layout.
    const bool onlyTrailer = lines.size() == 1 && lines[0].contains(QLatin1String(kTrailerMark));
    if (!onlyTrailer && (lines.size() < 2 || !isIntegerText(lines[1])))
        return failure(QStringLiteral("%1: earlier layout; open it in the program once to convert it").arg(path));
    const StoredParse parsed = parseStoredGroupList(content);
    if (!parsed.ok)
        return failure(QStringLiteral("%1: %2").arg(path, parsed.fault));

    QJsonArray categories;
    for (const StoredCategory &c : parsed.list.categories) {
        QJsonObject o;
        o.insert("name", c.name);
        o.insert("limit", c.limit);
        o.insert("locked", c.locked);
        QJsonArray items;
        for (const StoredItem &item : c.items)
            items.append(itemToJson(item, platform::DurableFile::targetOf(path)));
        o.insert("items", items);
        categories.append(o);
    }
    QJsonObject root;
    root.insert("categories", categories);
    // A missing trailer is written as null rather than left out, since an absent key would read
    // back as the default trailer.
    root.insert("trailer", parsed.list.trailer ? QJsonValue(*parsed.list.trailer) : QJsonValue());
    root.insert("finalLineBreak", parsed.list.finalLineBreak);
    *json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    return Outcome {true, {}};
}

Outcome buildFromJson(const QByteArray &json, const QString &path)
{
    JsonReader r;
    StoredGroupList list;
    std::vector<PendingBitmap> bitmaps;
    // Nothing is written until all the JSON has been read and checked, so a fault here leaves
    // every file as it was.
    const std::optional<QJsonObject> root = rootFromJson(r, json);
    if (!root || !listFromJson(r, *root, &list, &bitmaps))
        return failure(r.error);

    // Through a symbolic link, the file at its end and the pictures beside it.
    const QString dataPath = platform::DurableFile::targetOf(path);
    QSet<QString> inUse;
    if (!placeBitmaps(r, dataPath, &list, &bitmaps, &inUse))
        return failure(r.error);
    // Checked after placement, so the list checked already names the final picture files, and
    // still before anything is written.
    if (const auto problem = storedGroupListProblem(list))
        return failure(*problem);
    // Pictures are written before the data file that names them.
    if (!writeBitmaps(r, bitmaps))
        return failure(r.error);
    // Adds the files of image items that carried no picture, so the sweep keeps them.
    addImageFiles(list, &inUse);

    QString error;
    if (!writeDurably(dataPath, platform::Cp1252::fromUnicode(serializeStoredGroupList(list)), &error))
        return failure(QStringLiteral("%1: %2").arg(dataPath, error));
    // Runs only after the data file was written, so a failed write leaves the old pictures in
    // place.
    BitmapFiles::sweep(dataPath, inUse);
    return Outcome {true, {}};
}

} // namespace cliptool
