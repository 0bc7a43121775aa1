#pragma once

#include <QByteArray>
#include <QString>

namespace quillmere {

class Outline;

// Appends the lines of a plain text file to an outline, one item per line:
// leading indentation characters give the nesting and a leading outline
// number can be stripped. Blank lines and lines without a title make no
// item. A file that is not text (it holds NUL bytes) or is too large is
// refused before anything changes; over-long lines are cut and the items
// stop at the most a tree file can hold, and the result says so.
namespace TextImport {

struct Options {
    char indentation = '\t'; // 0 for "None"
    bool removeNumbering = true;
};

constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
constexpr int MaxTitleBytes = 4096;

struct Result {
    enum class Status { Ok, CannotRead, NotText, TooLarge };
    Status status = Status::Ok;
    QString error; // the reason a file could not be read
    int itemsAdded = 0;
    int linesCut = 0; // titles cut to MaxTitleBytes
    int linesDropped = 0; // lines past the outline's item limit
    bool ok() const { return status == Status::Ok; }
};

// The text's bytes in the outline's character set: UTF-8 text (with or
// without its byte order mark) is converted, anything else taken as it is.
QByteArray toOutlineBytes(const QByteArray &data);

Result importBytes(Outline &outline, const QByteArray &data, const Options &options);
Result importFile(Outline &outline, const QString &path, const Options &options);

} // namespace TextImport

} // namespace quillmere
