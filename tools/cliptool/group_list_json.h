#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace cliptool {

// A data file as JSON: categories with their items, each item in the terms
// the program uses (alias, text, action, method, kind, repeat count, extra
// text, the bitmap file's bytes). Where a file differs from what the writer
// would produce for those values, the item carries an "exact" object with
// the lines as found, so that file -> JSON -> file gives the same bytes.

struct Outcome {
    bool ok = false;
    QString error; // one line naming the fault
};

// The JSON for the data file at `path` (bitmap files read from the paths
// the image items name).
Outcome dumpToJson(const QString &path, QByteArray *json);

// Writes the data file at `path` from JSON, with the bitmap files it
// carries. A bitmap keeps its file name when that name belongs to the data
// file (same folder, data file name + ".b" + number); otherwise it gets a
// new one. The data file is replaced whole; bitmap files of this data file
// no longer named are deleted afterwards.
Outcome buildFromJson(const QByteArray &json, const QString &path);

} // namespace cliptool
