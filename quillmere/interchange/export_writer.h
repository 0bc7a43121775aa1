#pragma once

#include "quillmere/model/qm_tree_item.h"

#include <QByteArray>
#include <QHash>
#include <QLocale>
#include <QString>

#include <vector>

namespace quillmere {

class TreeSettings;

// What the export dialogs pass to the writers (text and HTML use the same
// record; the indentation fields matter to the text export only).
struct ExportOptions {
    enum class Indentation { None = 1, Space = 2, Tab = 3, Other = 4 };

    bool priorities = true;
    bool numbering = true;
    bool completion = true;
    bool dueDates = true;
    bool notes = true;
    Indentation indentation = Indentation::Tab;
    char indentationChar = '\t'; // for Other; 0 means none
    bool simplifiedNumbering = false;
};

// Pre-order over the items below `root` without recursion (an imported
// outline may nest very deep): visit(item, level, 1-based position) before
// the item's subtree; leave(item) after it.
template <typename Visit, typename Leave> void walkPreOrder(const CQMTreeItem &root, Visit visit, Leave leave)
{
    struct Frame {
        const CQMTreeItem *parent;
        int next;
    };
    std::vector<Frame> stack {{&root, 0}};
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next >= top.parent->childCount()) {
            stack.pop_back();
            if (!stack.empty())
                leave(*top.parent);
            continue;
        }
        const CQMTreeItem *item = top.parent->child(top.next++);
        const int level = int(stack.size()) - 1;
        visit(*item, level, top.next);
        if (item->childCount() > 0)
            stack.push_back({item, 0});
        else
            leave(*item);
    }
}

// The shared pieces of the exports: the item suffix and the file writing.
namespace ExportWriter {

// Due dates in the user's short date format, each formatted once per export.
class ShortDates {
public:
    QByteArray text(quint16 date);

private:
    QLocale m_locale;
    QHash<quint16, QByteArray> m_texts;
};

// "(p2, 40%, due 3/15/99)", "(Done)", "(Due 3/15/99)" or nothing.
QByteArray suffix(const CQMTreeItem &item, const TreeSettings &settings, const ExportOptions &options,
                  ShortDates &dates);
QByteArray suffix(const CQMTreeItem &item, const TreeSettings &settings, const ExportOptions &options);

// Text mode: every LF becomes CR LF, a lone CR stays; a CR LF already
// there (a line break inside a title or note) stays as it is.
QByteArray toTextMode(const QByteArray &bytes);

struct Result {
    bool ok = false;
    QString error; // what failed, for the user
};
// Writes the whole export in text mode through a temporary file and a
// rename, so a failed export leaves no half file under the chosen name.
Result write(const QString &path, const QByteArray &bytes);

} // namespace ExportWriter

} // namespace quillmere
