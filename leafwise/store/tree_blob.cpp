/*
 * Writes and reads the tree record's flat string of length-prefixed node entries, writing with
 * appendCounted and appendNumber and reading with a CountedReader that advances through the blob.
 * Encoding gives up on the first entry that cannot be written, while decoding keeps every entry
 * read before the first error.
 */
#include "leafwise/store/tree_blob.h"

#include "leafwise/store/length_prefixed.h"

namespace leafwise {

std::optional<QString> encodeTreeBlob(const QList<TreeBlobEntry> &entries, QString *error)
{
    QString out;
    for (const TreeBlobEntry &e : entries) {
        // The image is written as exactly two digits, so only 0 to 99 fit; the reason names the
        // entry's title.
        if (e.image < 0 || e.image > 99) {
            if (error)
                *error = QStringLiteral("picture index %1 of \"%2\" does not fit two digits").arg(e.image).arg(e.title);
            return std::nullopt;
        }
        if (!appendCounted(out, e.parentKey, 2, "parent key", error) ||
            !appendCounted(out, e.nodeKey, 2, "node key", error) || !appendCounted(out, e.title, 3, "title", error))
            return std::nullopt;
        out += QLatin1String("00001");
        out += e.expanded ? 'E' : 'C';
        appendNumber(out, e.image, 2);
        out += e.sorted ? '1' : '0';
    }
    return out;
}

TreeBlobResult decodeTreeBlob(QStringView blob)
{
    TreeBlobResult result;
    CountedReader reader(blob);
    while (!reader.atEnd()) {
        TreeBlobEntry e;
        int stateLength = 0;
        QStringView state;
        QStringView sorted;
        if (!reader.read(2, "parent key", e.parentKey) || !reader.read(2, "node key", e.nodeKey) ||
            !reader.read(3, "title", e.title) || !reader.number(5, "state", stateLength) ||
            !reader.take(1, "state", state) || !reader.number(2, "picture index", e.image) ||
            !reader.take(1, "sorted flag", sorted)) {
            // Entries are counted from 1: a failure inside the third entry reports "entry 3: "
            // followed by the reader's reason.
            result.error = QStringLiteral("entry %1: %2").arg(result.entries.size() + 1).arg(reader.error());
            break;
        }
        // Any state other than "E" reads as collapsed, and any flag other than "1" reads as
        // unsorted.
        e.expanded = state == u"E";
        e.sorted = sorted == u"1";
        result.entries.append(e);
    }
    return result;
}

} // namespace leafwise
