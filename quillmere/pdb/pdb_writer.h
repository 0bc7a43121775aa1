#pragma once

#include <QByteArray>
#include <QString>

namespace quillmere {

class Outline;

// Writes the whole outline as a database image: header, record list, the
// tree header record and one record per item in pre-order. Each item's
// expanded bit, sibling position, child count and level are brought up to
// date in the item as they are written.
class PdbWriter {
public:
    struct Result {
        bool ok = false;
        QByteArray image;
        QString message;
    };

    static Result write(Outline &outline);
    // Largest number of items one database can hold (one record is the header).
    static constexpr int MaxItems = 0xFFFF - 1;
};

} // namespace quillmere
