#pragma once

#include <QString>

namespace leafwise {

// Creates a new empty file with a unique name in the temporary folder: the
// first three characters of `prefix`, a unique hexadecimal part and ".tmp".
// The file is left in place; its full path is returned, or an empty text
// (and the reason) when no file could be made.
QString newTempName(const QString &prefix, QString *error = nullptr);

// A section key: the name of a new "LFW" temporary file without folder and
// extension. Empty when the temporary folder cannot be written.
QString newSectionKey(QString *error = nullptr);

// A record key for a pasted note: 8 or 9 decimal digits, 11111111 to
// 111111110, from a fresh random draw.
QString newkey();
// A link item key: "K" and the same draw based at 22222222.
QString newlinkkey();

// The scratch file of cut, copy and drag-move: a new "ii" temporary name
// whose last three characters are replaced by "Itv"; an existing file of
// that name is deleted first. Empty when none could be made.
QString branchFileName(QString *error = nullptr);

} // namespace leafwise
