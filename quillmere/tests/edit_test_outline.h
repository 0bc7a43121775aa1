/*
 * Test helpers that build an outline from a shape string and write an outline back as one. A space
 * separates titles, "(" makes the last item the parent until ")", and "-" stands for an empty
 * title, so shapeBelowItem prints a built outline as its own shape.
 */
#pragma once

#include "quillmere/model/outline.h"

#include <QString>
#include <QStringList>

namespace quillmere::testing {

// A small outline from "A(B C(D)) E": A with children B and C (C holding
// D), then E. Written for the tests that need no window.
inline Outline shapedOutline(const QString &shape)
{
    Outline outline;
    // The back of this stack is the parent of the next item: "(" pushes the item just made, and
    // ")" pops it.
    std::vector<CQMTreeItem *> parents {outline.root()};
    CQMTreeItem *last = nullptr;
    QString word;
    auto flush = [&] {
        if (word.isEmpty())
            return;
        auto item = std::make_unique<CQMTreeItem>();
        item->setTitleText(word == QLatin1String("-") ? QString() : word);
        last = parents.back()->appendChild(std::move(item));
        word.clear();
    };
    for (const QChar c : shape) {
        if (c == QLatin1Char('(')) {
            flush();
            parents.push_back(last);
        } else if (c == QLatin1Char(')')) {
            flush();
            parents.pop_back();
        } else if (c == QLatin1Char(' ')) {
            flush();
        } else {
            word += c;
        }
    }
    flush();
    return outline;
}

inline QString shapeBelowItem(const CQMTreeItem *parent)
{
    QStringList parts;
    for (int i = 0; i < parent->childCount(); ++i) {
        const CQMTreeItem *c = parent->child(i);
        QString s = c->title().isEmpty() ? QStringLiteral("-") : c->titleText();
        if (c->childCount() > 0)
            s += QLatin1Char('(') + shapeBelowItem(c) + QLatin1Char(')');
        parts << s;
    }
    return parts.join(QLatin1Char(' '));
}

inline CQMTreeItem *itemTitled(const Outline &outline, const QString &title)
{
    // Returns the first item in pre-order with that title, or nullptr.
    for (CQMTreeItem *item : outline.preOrder()) {
        if (item->titleText() == title)
            return item;
    }
    return nullptr;
}

} // namespace quillmere::testing
