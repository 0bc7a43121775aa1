#pragma once

#include "leafwise/store/note_record.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace leafwise {

// One node of a cut or copied branch, with its record as stored.
struct BranchEntry {
    QString parentKey; // parent node key; "Root" for a root node
    QString recordKey; // the node key without its first letter
    NoteRecord record;
    QString state; // "E", "C" or empty
    qint16 image = 0;
    bool sorted = false;
    bool operator==(const BranchEntry &) const = default;
};

struct BranchReadResult {
    QList<BranchEntry> entries; // everything read before an error
    QString error; // empty when the whole file was read
};

// The longest text one entry can hold: its length is a signed 16-bit number.
constexpr int kBranchTextLimit = 32767;

// No header; per node in pre-order: 14 texts (parent key, record key,
// Title, Body, KindTag, Links, IndexValue, DueDate, ModifiedOn, CreatedOn,
// the three reserved fields, state), each after its byte length as a 16-bit
// little-endian signed number, then the picture index and the sorted flag
// (-1 sorted, 0 not) as such numbers. Texts are in the system's 8-bit
// encoding (UTF-8). A text over 32767 bytes cannot be written: nullopt and
// a message that names the note.
std::optional<QByteArray> encodeBranch(const QList<BranchEntry> &entries, QString *error = nullptr);
BranchReadResult decodeBranch(const QByteArray &bytes);

// The file forms: writing replaces the file whole, or leaves it untouched.
bool writeBranchFile(const QString &path, const QList<BranchEntry> &entries, QString *error = nullptr);
BranchReadResult readBranchFile(const QString &path);

} // namespace leafwise
