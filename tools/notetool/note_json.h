#pragma once

#include <QByteArray>
#include <QString>

namespace notetool {

// A note database as JSON: {"format": "leafwise-notes", "records": [...]},
// each record {"key", "KindTag", "Title", "Body", "Links", "IndexValue",
// "CreatedOn", "ModifiedOn", "DueDate", "Reserved1", "Reserved2",
// "Reserved3"} in key order. A section tree record carries its blob decoded
// as "tree" (entries with parent, key, title, expanded, image, sorted)
// instead of "Body" whenever that decoding gives the blob back exactly.

// JSON of the database at `path`; false and a one-line reason on failure.
bool dumpDatabase(const QString &path, QByteArray &json, QString &error);

// Builds a new database at `path` from JSON. Nothing is created unless
// the whole JSON is valid; an existing database is never overwritten.
bool buildDatabase(const QByteArray &json, const QString &path, QString &error);

} // namespace notetool
