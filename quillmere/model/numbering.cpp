/*
 * Builds outline number strings. label turns a 1-based position into digits or letters, simple
 * uses the item's own row and level, and full walks the ancestors up to the root.
 */
#include "quillmere/model/numbering.h"

#include "quillmere/model/qm_tree_item.h"
#include "quillmere/model/tree_settings.h"

#include <algorithm>
#include <vector>

namespace quillmere::Numbering {

QString label(int position, int style)
{
    // Digits and any unknown style both fall back to decimal.
    if (style != TreeSettings::LowerLetters && style != TreeSettings::UpperLetters)
        return QString::number(position);
    const char first = style == TreeSettings::LowerLetters ? 'a' : 'A';
    QString out;
    // Trace for 28: (27 % 26) = 1 gives 'b' and k becomes 1, then 0 gives 'a', so the result is
    // "ab". A position of 0 or less yields an empty string.
    int k = position;
    while (k > 0) {
        out.prepend(QChar(first + (k - 1) % 26));
        k = (k - 1) / 26;
    }
    return out;
}

QString simple(const CQMTreeItem &item, const TreeSettings &settings, bool padded)
{
    // row() is 0-based, hence the +1. numberStyle gives Digits for levels beyond 7.
    QString out = label(item.row() + 1, settings.numberStyle(item.level()));
    out += QLatin1Char('.');
    if (padded)
        out += QLatin1String("  ");
    return out;
}

QString full(const CQMTreeItem &item, const TreeSettings &settings)
{
    std::vector<const CQMTreeItem *> chain;
    // The loop stops at the root, which has no parent and so contributes no number.
    for (const CQMTreeItem *p = &item; p && p->parent(); p = p->parent())
        chain.push_back(p);
    std::reverse(chain.begin(), chain.end());
    QString out;
    for (size_t depth = 0; depth < chain.size(); ++depth) {
        // After the reverse, depth equals the ancestor's level, matching the styles that simple
        // uses.
        const int style = settings.numberStyle(int(depth));
        out += label(chain[depth]->row() + 1, style) + QLatin1Char('.');
    }
    return out;
}

} // namespace quillmere::Numbering
