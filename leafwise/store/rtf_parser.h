#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace leafwise {

// Character properties in force at a point of an RTF text.
struct RtfCharState {
    int font = -1; // font table number; -1 for the default font
    int halfPoints = 24; // size in half points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0; // colour table index; 0 is the automatic colour
    int link = -1; // index into the hyperlink targets; -1 outside a link

    bool operator==(const RtfCharState &) const = default;
};

// Paragraph properties; lengths in twips.
struct RtfParaState {
    enum class Align { Left, Center, Right, Justify };
    Align align = Align::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    QList<int> tabStops;

    bool operator==(const RtfParaState &) const = default;
};

struct RtfColor {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The font and colour tables read so far.
struct RtfTables {
    int defaultFont = 0;
    QHash<int, QString> fonts;
    QList<std::optional<RtfColor>> colors; // nullopt: automatic
    QStringList links; // targets of HYPERLINK fields, in reading order

    QString fontName(int font) const;
    std::optional<RtfColor> color(int index) const;
};

// Receives what a reader shows: runs of text with their character
// properties, and paragraph ends with the paragraph's properties.
class RtfSink {
public:
    virtual ~RtfSink() = default;
    virtual void text(const QString &text, const RtfCharState &chars, const RtfTables &tables) = 0;
    virtual void paragraphEnd(const RtfParaState &para, const RtfCharState &chars, const RtfTables &tables) = 0;
};

struct RtfParseResult {
    bool complete = true; // false when the text ended inside a group
    QString problem; // what was wrong, when something was
};

// True when the text is RTF (starts with "{\rtf", leading blanks allowed).
bool looksLikeRtf(QStringView text);

// Reads RTF as a rich-text control shows it: groups and nested state, font
// and colour tables, \'hh escapes in code page 1252 (or the one \ansicpg or
// the font's \fcharset names, double-byte ones included), \uN with its
// fallback skipped, unknown and \* destinations ignored. Characters above 0x7F in
// the input are taken as themselves. Never fails: damaged input yields what
// could be read. One pass, no recursion, bounded memory.
RtfParseResult parseRtf(QStringView rtf, RtfSink &sink);

} // namespace leafwise
