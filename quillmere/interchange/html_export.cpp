/*
 * Builds the HTML export as one byte string. The head and H1 come from the escaped database name,
 * and the tree note becomes a paragraph. One nested ordered or unordered list follows, filled by
 * walkPreOrder: the visit callback writes each item and opens a sublist for an item with children,
 * and the leave callback closes it. Titles, suffixes and notes pass through escape before any
 * markup is added around them.
 */
#include "quillmere/interchange/html_export.h"

#include "quillmere/interchange/text_export.h"
#include "quillmere/model/outline.h"

namespace quillmere::HtmlExport {

namespace {

QByteArray withBreaks(const QByteArray &escaped)
{
    // CR LF is replaced first so that it yields a single <BR>; a lone CR is left in place.
    QByteArray s = escaped;
    s.replace("\r\n", "<BR>");
    s.replace("\n", "<BR>");
    return s;
}

const char *itemTag(const TreeSettings &settings, const ExportOptions &options, int level)
{
    if (!options.numbering)
        return "<LI>";
    // Letters give list type a or A; every other number style of the level falls to "1".
    switch (settings.numberStyle(level)) {
    case TreeSettings::LowerLetters:
        return "<LI TYPE=\"a\">";
    case TreeSettings::UpperLetters:
        return "<LI TYPE=\"A\">";
    default:
        return "<LI TYPE=\"1\">";
    }
}

} // namespace

QByteArray escape(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    // Works byte by byte; bytes above 127 pass unchanged, matching the windows-1252 set the page
    // declares.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray build(const Outline &outline, const ExportOptions &options)
{
    const TreeSettings &settings = outline.settings();
    const QByteArray name = escape(TextExport::databaseNameBytes(settings));
    QByteArray out = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\n<HTML>\n<HEAD>\n<TITLE>" + name +
        "</TITLE><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=windows-1252\">"
        "\n</HEAD>\n<BODY BGCOLOR=\"#FFFFFF\"><H1>" +
        name + "</H1>\n";
    if (options.notes && !settings.treeNote().isEmpty())
        out += "<P>" + withBreaks(escape(settings.treeNote())) + "</P>\n";
    const QByteArray open = options.numbering ? "<OL>" : "<UL>";
    // List lines end in a lone CR, which ExportWriter::write keeps, while the header lines end in
    // LF, which it turns into CR LF.
    const QByteArray close = options.numbering ? "</OL>\r" : "</UL>\r";
    out += open;
    ExportWriter::ShortDates dates;
    walkPreOrder(
        *outline.root(),
        [&](const CQMTreeItem &item, int level, int) {
            // One tab per level below the top.
            const QByteArray tabs(qsizetype(level), '\t');
            out += tabs;
            out += itemTag(settings, options, level);
            out += escape(item.title());
            const QByteArray suffix = ExportWriter::suffix(item, settings, options, dates);
            // The suffix is escaped too, since its date text comes from the user's locale.
            if (!suffix.isEmpty())
                out += ' ' + escape(suffix);
            if (options.notes && !item.note().isEmpty())
                out += '\r' + tabs + "<BR><I>" + withBreaks(escape(item.note())) + "</I>";
            out += '\r';
            // The sublist opens right after the item's line; the leave callback closes it after
            // the item's last descendant.
            if (item.childCount() > 0)
                out += open;
        },
        [&](const CQMTreeItem &item) {
            // A leaf never opened a list, so only items with children close one.
            if (item.childCount() > 0)
                out += close;
        });
    out += close;
    out += "\n</BODY>\n</HTML>";
    return out;
}

} // namespace quillmere::HtmlExport
