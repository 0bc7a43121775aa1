/*
 * Rules and figures for the category tree and its editor. planDrop turns a drag of one node onto
 * another into a DropPlan or refuses it, and reads only the receiving category's lock state from
 * the list. categorySummary builds a category's text. The two counters first pass the text through
 * editorLines, so both agree on where lines end.
 */
#include "clipsheaf/ui/tree_rules.h"

#include <QStringList>

namespace clipsheaf {

std::optional<DropPlan> planDrop(const PasteList &list, NodeRef dragged, NodeRef target)
{
    // A node with a negative category is refused, and so is a drop of a node onto itself.
    if (dragged.category < 0 || target.category < 0 || dragged == target)
        return std::nullopt;
    DropPlan plan;
    plan.fromCategory = dragged.category;
    plan.fromRow = dragged.row;
    plan.toCategory = target.category;
    if (dragged.row < 0) {
        if (target.row >= 0)
            return std::nullopt;
        plan.moveCategory = true;
        // Taking the category out first shifts the later indices down by one. Dragging 1 onto 4
        // lands it at index 3, just before the old 4; dragging 4 onto 1 lands it at 1.
        plan.toRow = dragged.category < target.category ? target.category - 1 : target.category;
        return plan;
    }
    const Category &receiving = list.category(target.category);
    // Reordering inside one category adds nothing to it, so a full locked
    // category still lets its own items change places.
    if (dragged.category != target.category && receiving.isLockedAndFull())
        return std::nullopt;
    // Dropping an item on a category header (row below zero) makes it that category's first item.
    plan.toRow = target.row < 0 ? 0 : target.row;
    return plan;
}

QString categorySummary(const Category &category)
{
    const QString limit = category.rec.Limit > 0 ? QString::number(category.rec.Limit) : QStringLiteral("NO LIMIT");
    QStringList lines {
        QStringLiteral("CATEGORY PROPERTIES"),
        QString(),
        QStringLiteral("Name:  \"%1\"").arg(category.name),
        QStringLiteral("Category limit:   ") + limit,
        QStringLiteral("Lock if limit reached:  ") +
            (category.rec.isLocked() ? QStringLiteral("YES") : QStringLiteral("NO")),
        QStringLiteral("Current number of items:  ") + QString::number(category.itemCount()),
    };
    return lines.join(QLatin1Char('\n'));
}

namespace {
QStringList editorLines(const QString &text)
{
    QString plain = text;
    // The pairs go first, so "\r\n" becomes one break and not two; then any lone carriage return
    // becomes a break.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return plain.split(QLatin1Char('\n'));
}
} // namespace

int textWordCount(const QString &text)
{
    int words = 0;
    for (const QString &line : editorLines(text)) {
        const QString trimmed = line.trimmed();
        // Each trimmed line counts one word plus one per run of blanks. "a  b c" gives 3, and an
        // empty line still counts 1.
        int count = 1;
        bool inBlank = false;
        for (QChar c : trimmed) {
            const bool blank = c.isSpace();
            if (blank && !inBlank)
                ++count;
            inBlank = blank;
        }
        words += count;
    }
    return words;
}

int textLineCount(const QString &text)
{
    // An empty text gives 1, since splitting yields one empty part. A trailing break adds an empty
    // last line, so "a\n" gives 2.
    return int(editorLines(text).size());
}

} // namespace clipsheaf
