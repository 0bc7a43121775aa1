/*
 * Builds the bytes of a user-defined text export, with the chosen field names as columns and each
 * outline item as a line. The outline is walked once in pre-order to collect each item's level,
 * position and full number. A stack pass then counts each item's descendants, and a last pass
 * writes the chosen fields through a cell helper that adds separators and delimiters.
 */
#include "quillmere/interchange/custom_export.h"

#include "quillmere/interchange/export_writer.h"
#include "quillmere/model/handheld_date.h"
#include "quillmere/model/numbering.h"
#include "quillmere/model/outline.h"

#include <vector>

namespace quillmere::CustomExport {

namespace {

// The order must match fieldNames, since a column's field is the index of its name in that list.
enum Field {
    Priority,
    Completion,
    DoneTodo,
    SimpleNumbering,
    FullNumbering,
    Title,
    Note,
    StartDate,
    DueDate,
    EmptyField,
    Leaves,
    LevelZero,
    LevelOne,
};

} // namespace

const QStringList &fieldNames()
{
    static const QStringList names = {
        QStringLiteral("Priority"),
        QStringLiteral("Completion %"),
        QStringLiteral("Done/Todo"),
        QStringLiteral("Simple Numbering"),
        QStringLiteral("Full Numbering"),
        QStringLiteral("Title"),
        QStringLiteral("Note"),
        QStringLiteral("Start Date"),
        QStringLiteral("Due Date"),
        QStringLiteral("Empty Field"),
        QStringLiteral("Number of Leaves"),
        QStringLiteral("Level (zero based)"),
        QStringLiteral("Level (one based)"),
    };
    return names;
}

QString doubleQuoteEntry()
{
    return QStringLiteral("Double Quote (\")");
}

char separatorChar(const QString &comboText)
{
    if (comboText == QLatin1String("Tab"))
        return '\t';
    if (comboText == QLatin1String("Comma"))
        return ',';
    // Any text other than Tab or Comma gives a semicolon.
    return ';';
}

char delimiterChar(const QString &comboText)
{
    if (comboText == QLatin1String("Single Quote (')"))
        return '\'';
    if (comboText == doubleQuoteEntry())
        return '"';
    // A zero delimiter means values are written bare.
    return '\0';
}

QByteArray build(const Outline &outline, const Format &format)
{
    const TreeSettings &settings = outline.settings();
    const char sep = separatorChar(format.separator);
    const char delim = delimiterChar(format.delimiter);
    std::vector<int> fields;
    // Only the first MaxFields names count, and names not in fieldNames are dropped without
    // leaving a gap.
    for (const QString &name : format.fields.mid(0, MaxFields)) {
        const int f = int(fieldNames().indexOf(name));
        if (f >= 0)
            fields.push_back(f);
    }
    const QByteArray doubled = QByteArray(2, delim);
    // Each cell but the first of a line gets the separator in front. Inside delimiters, a
    // delimiter in the value is doubled, so with a double quote a"b becomes "a""b".
    auto cell = [&](QByteArray &out, const QByteArray &value, bool first) {
        if (!first)
            out += sep;
        if (delim == '\0') {
            out += value;
            return;
        }
        out += delim;
        if (value.contains(delim))
            out += QByteArray(value).replace(delim, doubled);
        else
            out += value;
        out += delim;
    };

    QByteArray out;
    if (format.writeFieldNames) {
        for (size_t i = 0; i < fields.size(); ++i)
            cell(out, fieldNames().at(fields[i]).toLatin1(), i == 0);
        out += '\n';
    }

    // Items in pre-order with their level, position and full numbering;
    // descendant counts from the pre-order runs.
    struct Row {
        const CQMTreeItem *item;
        int level;
        int position;
        QByteArray number;
    };
    std::vector<Row> rows;
    std::vector<QByteArray> numbers {QByteArray()};
    walkPreOrder(
        *outline.root(),
        [&](const CQMTreeItem &item, int level, int position) {
            const QByteArray label = Numbering::label(position, settings.numberStyle(level)).toLatin1() + '.';
            // numbers[level] holds the full number of the latest item one level up, with
            // numbers[0] empty. This item's number is stored at level+1, so labels a and b give
            // a.b. for the child.
            numbers.resize(size_t(level) + 2);
            numbers[size_t(level) + 1] = numbers[size_t(level)] + label;
            rows.push_back({&item, level, position, numbers[size_t(level) + 1]});
        },
        [](const CQMTreeItem &) {});
    std::vector<int> descendants(rows.size(), 0);
    {
        // A subtree is the run of deeper rows after its item.
        std::vector<size_t> ancestors;
        for (size_t i = 0; i < rows.size(); ++i) {
            // For the levels 0,1,1,0: row 2 pops row 1 (0 descendants), and row 3 pops row 2 (0)
            // and row 0 (3-0-1 = 2).
            while (!ancestors.empty() && rows[ancestors.back()].level >= rows[i].level) {
                const size_t done = ancestors.back();
                ancestors.pop_back();
                descendants[done] = int(i - done - 1);
            }
            ancestors.push_back(i);
        }
        // Rows still open at the end run to the last row, so in that trace row 3 gets 4-3-1 = 0.
        while (!ancestors.empty()) {
            const size_t done = ancestors.back();
            ancestors.pop_back();
            descendants[done] = int(rows.size() - done - 1);
        }
    }

    for (size_t r = 0; r < rows.size(); ++r) {
        const Row &row = rows[r];
        const CQMTreeItem &item = *row.item;
        for (size_t i = 0; i < fields.size(); ++i) {
            QByteArray value;
            switch (fields[i]) {
            case Priority:
                value = QByteArray::number(item.priority());
                break;
            case Completion:
                value = QByteArray::number(item.completion());
                break;
            case DoneTodo:
                // Only action items fill this cell, and others leave it empty.
                if (item.isAction())
                    value = item.completion() == 100 ? "Done" : "To Do";
                break;
            case SimpleNumbering:
                // Unlike the full number, the single label is followed by a period and two spaces.
                value = Numbering::label(row.position, settings.numberStyle(row.level)).toLatin1() + ".  ";
                break;
            case FullNumbering:
                value = row.number;
                break;
            case Title:
                value = item.title();
                break;
            case Note:
                value = item.note();
                break;
            case StartDate:
                value = HandheldDate::longText(item.startDate()).toLatin1();
                break;
            case DueDate:
                value = item.dueDateLongText().toLatin1();
                break;
            case EmptyField:
                break;
            case Leaves:
                // The count from the stack pass, which covers every row in the item's subtree.
                value = QByteArray::number(descendants[r]);
                break;
            case LevelZero:
                value = QByteArray::number(row.level);
                break;
            case LevelOne:
                value = QByteArray::number(row.level + 1);
                break;
            default:
                break;
            }
            cell(out, value, i == 0);
        }
        out += '\n';
    }
    return out;
}

} // namespace quillmere::CustomExport
