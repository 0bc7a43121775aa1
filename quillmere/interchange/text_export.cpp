/*
 * Builds the plain text export as bytes: the database name line, the tree note when notes are
 * wanted, and then one line per item from a pre-order walk. Each item line holds indentation
 * characters, an optional number, the title and the suffix from ExportWriter, followed by an
 * optional note line. The numbers vector carries the dotted number of every open level during the
 * walk, so each item's full number comes from its parent's number and its own label.
 */
#include "quillmere/interchange/text_export.h"

#include "quillmere/model/numbering.h"
#include "quillmere/model/outline.h"

namespace quillmere::TextExport {

namespace {

char indentationOf(const ExportOptions &options)
{
    switch (options.indentation) {
    case ExportOptions::Indentation::Space:
        return ' ';
    case ExportOptions::Indentation::Tab:
        return '\t';
    case ExportOptions::Indentation::Other:
        return options.indentationChar;
    case ExportOptions::Indentation::None:
        break;
    }
    // None maps to NUL, which build() treats as writing no indentation.
    return '\0';
}

} // namespace

QByteArray databaseNameBytes(const TreeSettings &settings)
{
    const QByteArray &name = settings.databaseName();
    // The name is padded with NULs; it is cut at the first NUL, or kept whole if there is none.
    const qsizetype end = name.indexOf('\0');
    return end < 0 ? name : name.left(end);
}

QByteArray build(const Outline &outline, const ExportOptions &options)
{
    const TreeSettings &settings = outline.settings();
    QByteArray out = databaseNameBytes(settings) + '\n';
    const QByteArray &treeNote = settings.treeNote();
    if (options.notes && !treeNote.isEmpty())
        out += treeNote + '\n';
    const char indent = indentationOf(options);
    // The full numbering of each open level, so numbering costs one pass.
    std::vector<QByteArray> numbers {QByteArray()};
    ExportWriter::ShortDates dates;
    walkPreOrder(
        *outline.root(),
        [&](const CQMTreeItem &item, int level, int position) {
            // numbers[level] holds the parent's full number. For example, with parent "2." and a
            // label of 3, this item gets "2.3.".
            const QByteArray label = Numbering::label(position, settings.numberStyle(level)).toLatin1() + '.';
            // Resizing to level + 2 keeps index level + 1 valid and drops deeper numbers left by
            // an earlier branch.
            numbers.resize(size_t(level) + 2);
            numbers[size_t(level) + 1] = numbers[size_t(level)] + label;
            if (indent != '\0')
                out.append(qsizetype(level), indent);
            if (options.numbering) {
                // Simplified numbering writes only this level's label, followed by two spaces.
                out += options.simplifiedNumbering ? label + "  " : numbers[size_t(level) + 1];
                out += ' ';
            }
            out += item.title();
            const QByteArray suffix = ExportWriter::suffix(item, settings, options, dates);
            if (!suffix.isEmpty())
                out += ' ' + suffix;
            out += '\n';
            if (options.notes && !item.note().isEmpty())
                out += "<Note: " + item.note() + ">\n";
        },
        [](const CQMTreeItem &) {});
    return out;
}

} // namespace quillmere::TextExport
