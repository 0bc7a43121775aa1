/*
 * Converts a note database to a JSON document and back. dumpDatabase opens the store read-only and
 * writes each record's key and every named field as text. A section-tree record's body is shown
 * decoded as a "tree" array only when encoding that tree again gives back the same bytes, so a
 * rebuild restores the body unchanged. buildDatabase first checks the whole JSON and turns it into
 * KeyedRecords through recordFromJson and treeFromJson, and refuses duplicate keys and an existing
 * data file. Only then does it create the store and write every record in one batch, deleting the
 * files it created if any step fails.
 */
#include "note_json.h"

#include "leafwise/store/note_store.h"
#include "leafwise/store/record_keys.h"
#include "leafwise/store/tree_blob.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace notetool {

namespace {

// Written as "format" on dump; build refuses any document whose "format" differs.
const char kFormat[] = "leafwise-notes";
const QString kKey = QStringLiteral("key");
const QString kTree = QStringLiteral("tree");

// Writes each entry with exactly the six member names that treeFromJson requires, so a dumped tree
// always reads back.
QJsonArray treeToJson(const QList<leafwise::TreeBlobEntry> &entries)
{
    QJsonArray array;
    for (const auto &e : entries) {
        array.append(QJsonObject {{"parent", e.parentKey},
                                  {"key", e.nodeKey},
                                  {"title", e.title},
                                  {"expanded", e.expanded},
                                  {"image", e.image},
                                  {"sorted", e.sorted}});
    }
    return array;
}

// Appends to entries and stops at the first bad entry; n counts from 1 so messages match what a
// person sees in the JSON.
bool treeFromJson(const QJsonValue &value, QList<leafwise::TreeBlobEntry> &entries, QString &error)
{
    if (!value.isArray()) {
        error = QStringLiteral("\"tree\" is not an array");
        return false;
    }
    int n = 0;
    for (const QJsonValue &item : value.toArray()) {
        ++n;
        const QJsonObject o = item.toObject();
        if (!item.isObject() || !o.value("parent").isString() || !o.value("key").isString() ||
            !o.value("title").isString() || !o.value("expanded").isBool() || !o.value("image").isDouble() ||
            !o.value("sorted").isBool()) {
            error = QStringLiteral("tree entry %1 needs parent, key and title texts, expanded and sorted "
                                   "flags and an image number")
                        .arg(n);
            return false;
        }
        // JSON numbers are doubles, so whole numbers are checked by converting to int and back:
        // 5.0 passes as 5, while 2.5 becomes 2, differs, and is refused.
        const double image = o.value("image").toDouble();
        if (image != double(int(image))) {
            error = QStringLiteral("tree entry %1: image is not a whole number").arg(n);
            return false;
        }
        entries.append({o.value("parent").toString(), o.value("key").toString(), o.value("title").toString(),
                        o.value("expanded").toBool(), int(image), o.value("sorted").toBool()});
    }
    return true;
}

// A record paired with its key, held until the whole JSON has been checked.
struct KeyedRecord {
    QString key;
    leafwise::NoteRecord record;
};

// index counts from 1 and names the record until its key is known; after that, messages name the
// key. Every member other than "key" and "tree" must match one of the record's field names, and it
// is written through the pointer that fields() gives for that field. Fields the JSON leaves out
// keep the record's default values.
bool recordFromJson(const QJsonValue &value, int index, KeyedRecord &out, QString &error)
{
    const QString where = QStringLiteral("record %1").arg(index);
    if (!value.isObject()) {
        error = where + QStringLiteral(" is not an object");
        return false;
    }
    const QJsonObject o = value.toObject();
    if (!o.value(kKey).isString() || o.value(kKey).toString().isEmpty()) {
        error = where + QStringLiteral(" has no \"key\" text");
        return false;
    }
    out.key = o.value(kKey).toString();
    const QString named = QStringLiteral("record \"%1\"").arg(out.key);
    const auto names = leafwise::NoteRecord::fieldNames();
    auto fields = out.record.fields();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key() == kKey || it.key() == kTree)
            continue;
        int field = -1;
        for (int i = 0; i < leafwise::NoteRecord::kFieldCount; ++i)
            if (it.key() == QLatin1String(names[size_t(i)]))
                field = i;
        if (field < 0) {
            error = named + QStringLiteral(": unknown member \"%1\"").arg(it.key());
            return false;
        }
        if (!it.value().isString()) {
            error = named + QStringLiteral(": \"%1\" is not a text").arg(it.key());
            return false;
        }
        *fields[size_t(field)] = it.value().toString();
    }
    // "tree" replaces the body after the field loop, so having it together with "Body" would be
    // ambiguous and is refused.
    if (o.contains(kTree)) {
        if (o.contains("Body")) {
            error = named + QStringLiteral(" has both \"Body\" and \"tree\"");
            return false;
        }
        QList<leafwise::TreeBlobEntry> entries;
        QString why;
        if (!treeFromJson(o.value(kTree), entries, why)) {
            error = named + ": " + why;
            return false;
        }
        // Encoding can refuse entries that passed the JSON checks; the tests' 1000-character title
        // is one such entry.
        const auto blob = leafwise::encodeTreeBlob(entries, &why);
        if (!blob) {
            error = named + ": " + why;
            return false;
        }
        out.record.body = *blob;
    }
    return true;
}

} // namespace

// Any open failure leaves its reason in error through the open call itself.
bool dumpDatabase(const QString &path, QByteArray &json, QString &error)
{
    leafwise::StoreResult result;
    auto store = leafwise::NoteStore::open(path, leafwise::StoreOpenMode::ReadOnly, &result, &error);
    if (!store)
        return false;
    QJsonArray records;
    const auto names = leafwise::NoteRecord::fieldNames();
    store->forEachRecord([&](const QString &key, const leafwise::NoteRecord &record) {
        QJsonObject o;
        o.insert(kKey, key);
        const auto fields = record.fields();
        bool treeShown = false;
        if (record.kindTag == leafwise::RecordKeys::kKindSectionTree) {
            const leafwise::TreeBlobResult tree = leafwise::decodeTreeBlob(record.body);
            // Both conditions are needed: a blob that decodes without error but encodes to
            // different bytes would lose data if rebuilt from "tree", so it stays as a raw "Body"
            // text, as the damaged-blob test expects.
            if (tree.error.isEmpty() && leafwise::encodeTreeBlob(tree.entries) == record.body) {
                o.insert(kTree, treeToJson(tree.entries));
                treeShown = true;
            }
        }
        for (int i = 0; i < leafwise::NoteRecord::kFieldCount; ++i) {
            // Field 2 is the body; when the tree is shown it is left out, so the record never
            // carries both "tree" and "Body", which build would refuse.
            if (treeShown && i == 2)
                continue;
            o.insert(QLatin1String(names[size_t(i)]), *fields[size_t(i)]);
        }
        records.append(o);
        return true;
    });
    // QJsonObject keeps its keys sorted, so members come out in name order and the dump bytes stay
    // stable for the same database.
    json = QJsonDocument(QJsonObject {{"format", QLatin1String(kFormat)}, {"records", records}})
               .toJson(QJsonDocument::Indented);
    return true;
}

bool buildDatabase(const QByteArray &json, const QString &path, QString &error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("JSON error at byte %1: %2").arg(parseError.offset).arg(parseError.errorString());
        return false;
    }
    // doc.object() is empty for a non-object document, and the isObject test then refuses it.
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.value("format").toString() != QLatin1String(kFormat)) {
        error = QStringLiteral("not a note database dump (\"format\" is not \"%1\")").arg(QLatin1String(kFormat));
        return false;
    }
    if (!root.value("records").isArray()) {
        error = QStringLiteral("\"records\" is not an array");
        return false;
    }
    QList<KeyedRecord> records;
    QSet<QString> keys;
    int index = 0;
    for (const QJsonValue &value : root.value("records").toArray()) {
        KeyedRecord r;
        // Pre-increment makes the first record number 1.
        if (!recordFromJson(value, ++index, r, error))
            return false;
        // Duplicates are refused here, before any file exists, so a bad JSON never leaves a
        // partial database behind.
        if (keys.contains(r.key)) {
            error = QStringLiteral("record \"%1\" appears twice").arg(r.key);
            return false;
        }
        keys.insert(r.key);
        records.append(r);
    }

    const leafwise::StoreFiles files = leafwise::StoreFiles::forPath(path);
    // An existing data file stops the build, so a database is never overwritten; the tests check
    // that it still holds its 3 records.
    if (QFileInfo::exists(files.dataPath)) {
        error = QStringLiteral("%1 already exists").arg(files.dataPath);
        return false;
    }
    if (leafwise::NoteStore::create(path, {}, &error) != leafwise::StoreResult::Ok)
        return false;
    // Removes the data file, its descriptor and the data file's "-wal" and "-shm" companions.
    auto dropFiles = [&] {
        QFile::remove(files.dataPath);
        QFile::remove(files.descriptorPath);
        QFile::remove(files.dataPath + "-wal");
        QFile::remove(files.dataPath + "-shm");
    };
    leafwise::StoreResult result;
    {
        auto store = leafwise::NoteStore::open(path, leafwise::StoreOpenMode::ReadWrite, &result, &error);
        if (!store) {
            dropFiles();
            return false;
        }
        leafwise::NoteStore::Batch batch(*store);
        for (const KeyedRecord &r : records) {
            if (store->put(r.key, r.record) != leafwise::StoreResult::Ok) {
                error = QStringLiteral("record \"%1\": %2").arg(r.key, store->lastError());
                // Breaking with error set skips the commit below, and the failed build is then
                // cleaned up.
                break;
            }
        }
        if (error.isEmpty() && batch.commit() != leafwise::StoreResult::Ok)
            error = store->lastError();
    }
    if (!error.isEmpty()) {
        dropFiles();
        return false;
    }
    return true;
}

} // namespace notetool
