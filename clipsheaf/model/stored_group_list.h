#pragma once

#include "clipsheaf/model/item_rec.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace clipsheaf {

// The data file as lines, before any meaning is given to an item: exactly
// what the reader walks over, so that a file can be written back byte for
// byte. The model is made from this (group_list_reader) and written through
// it (group_list_writer).
struct StoredItem {
    QString alias;
    qint32 lineCount = 0; // N as written
    QString text; // the N lines joined by CR LF
    QStringList skipped; // lines passed over while seeking the flags line
    QString flags; // the flags line taken
    std::optional<QString> repeatLine; // full repeat count after a "ddd+" flags line
    std::optional<QString> extraText; // present when the flags say "extra text"

    friend bool operator==(const StoredItem &, const StoredItem &) = default;
};

struct StoredCategory {
    QString name;
    qint32 limit = 0;
    qint32 locked = 0;
    QList<StoredItem> items;

    friend bool operator==(const StoredCategory &, const StoredCategory &) = default;
};

struct StoredGroupList {
    QList<StoredCategory> categories;
    std::optional<QString> trailer; // the last line when it contains "CS: "
    bool finalLineBreak = true; // the file ends with CR LF

    friend bool operator==(const StoredGroupList &, const StoredGroupList &) = default;
};

inline constexpr char kTrailerMark[] = "CS: ";
inline constexpr char kTrailer[] = "CS: 2.0";

// Action, method, kind and repeat count as the flags line gives them.
struct ItemFlags {
    ItemAction action = ItemAction::None;
    std::uint8_t pasteMethod = 0;
    std::uint8_t kind = 0;
    int repeatCount = 0;
};

// Reads the flags line (and the repeat line of the long form); nothing when
// the item must be discarded.
std::optional<ItemFlags> interpretFlags(const QString &flags, const std::optional<QString> &repeatLine);
// The flags line for the given values: four digits while the repeat count is
// 0 to 9, otherwise the three digits, a "+" and the count on a line of its own.
QString composeFlags(const ItemFlags &flags, std::optional<QString> *repeatLine);
// True for the long form "ddd+", which is followed by the repeat line.
bool isLongFlags(QStringView flags);

// Splits at CR LF only; a lone CR or LF stays inside its line. A final CR LF
// ends the last line and starts no new one.
QList<QStringView> splitLines(QStringView content, bool *finalLineBreak = nullptr);

struct StoredParse {
    StoredGroupList list; // what was read, up to the fault when there is one
    bool ok = false;
    QString fault; // what was wrong, with its line number
};

// Reads a current-format file (already decoded from the code page).
StoredParse parseStoredGroupList(QStringView content);
QString serializeStoredGroupList(const StoredGroupList &list);

// Why the stored form would not read back as it is (the writer's own output
// always does); nothing when it would.
std::optional<QString> storedGroupListProblem(const StoredGroupList &list);

// N for a text: the smaller of the CR LF line count and the count a plain
// text editor shows (an empty last line not counted); 0 for an empty text.
qint32 textLineCount(QStringView text);

// The stored form of a text item field set; single-line fields lose inner
// CR LF pairs (each becomes a lone CR, which types the same).
StoredItem storedItemFor(const QString &alias, const QString &text, const ItemFlags &flags, const QString &extraText);
QString singleLine(const QString &field);

// Items whose alias, text or extra text the code page cannot hold keep them
// in one added line among the lines passed over before the flags line, so
// that a reader that does not know it reads a plain item (those characters
// as '?') and skips the line:
//   "~utf8" then, for each such field, a blank, the field's letter (A alias,
//   T text, X extra text), "=" and the field's UTF-8 bytes in base64.
// The line for an item's stored fields; nothing when the code page holds
// them all.
std::optional<QString> unicodeLineFor(const StoredItem &item);
// Puts the fields an added line holds in place of their '?' forms; a line
// whose fields no longer match the plain ones (the item was changed by a
// program that kept the line) is ignored.
void applyUnicodeLine(StoredItem &item);
// Whether a line is the wide flags line of files made on Windows: 5 to 7
// digits, the repeat count written in full after action, method and kind.
bool isWideFlags(QStringView flags);

} // namespace clipsheaf
