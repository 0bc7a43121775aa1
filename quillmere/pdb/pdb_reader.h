#pragma once

#include <QByteArrayView>
#include <QString>

namespace quillmere {

class Outline;

// Reads an outline database image (a file's bytes or an undo snapshot).
// Nothing in the image is trusted: counts and offsets are checked against
// the image before use, and the tree is built without recursion.
class PdbReader {
public:
    struct Result {
        bool ok = false;
        // The message the user sees ("Unexpected file format.").
        QString message;
        // What exactly was wrong, for tools and tests.
        QString detail;
    };

    // On success the outline is replaced; on failure it is left as it was.
    static Result read(QByteArrayView image, Outline &outline);
};

} // namespace quillmere
