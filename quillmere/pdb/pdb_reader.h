#pragma once

#include <QByteArrayView>
#include <QString>

namespace quillmere {

class Outline;

// Reads an outline database image (a file's bytes or an undo snapshot).
// Nothing in the image is trusted: counts and offsets are checked against
// the image before use, and the tree is built without recursion. A record
// that leaves the image, runs backwards or is shorter than its fixed part
// (22 bytes for the header record, 16 for an item) fails the load; a text
// without its NUL ends at the end of its record. Missing records are not an
// error: the tree holds what the records give.
class PdbReader {
public:
    struct Result {
        bool ok = false;
        // The message the user sees ("Unexpected file format.").
        QString message;
        // What exactly was wrong, for tools and tests.
        QString detail;
    };

    enum class Source {
        // A file: in a project tree every branch's completion is rolled up
        // from its children, as items are inserted.
        File,
        // An undo snapshot: the outline comes back exactly as it was taken.
        Snapshot,
    };

    // On success the outline is replaced; on failure it is left as it was.
    static Result read(QByteArrayView image, Outline &outline, Source source = Source::File);
};

} // namespace quillmere
