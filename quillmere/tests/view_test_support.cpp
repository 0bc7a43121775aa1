/*
 * Turns the compact shape text into outlines and back, and wraps PdbFile saving and loading with
 * gtest checks, so tests can build inputs and compare results as short strings.
 */
#include "view_test_support.h"

#include "quillmere/pdb/pdb_file.h"

#include <QFile>
#include <gtest/gtest.h>

namespace quillmere::testing {

Outline outlineFrom(const QString &shape)
{
    Outline outline;
    outline.settings().setTreeName("Test");
    // A stack of parents: '(' pushes the item made last, ')' pops it, so "A(B) C" puts B under A
    // and C under the root.
    std::vector<CQMTreeItem *> parents {outline.root()};
    CQMTreeItem *last = nullptr;
    QString word;
    auto flush = [&] {
        if (word.isEmpty())
            return;
        auto item = std::make_unique<CQMTreeItem>();
        item->setTitleText(word);
        // Every built item starts expanded.
        item->setExpanded(true);
        last = parents.back()->appendChild(std::move(item));
        word.clear();
    };
    for (const QChar c : shape) {
        if (c == '(') {
            flush();
            parents.push_back(last);
        } else if (c == ')') {
            flush();
            parents.pop_back();
        } else if (c == ' ') {
            flush();
        } else {
            word += c;
        }
    }
    // The final word has no separator after it, so it is flushed here.
    flush();
    return outline;
}

namespace {
QString shapeBelow(const CQMTreeItem *parent)
{
    QStringList parts;
    for (int i = 0; i < parent->childCount(); ++i) {
        const CQMTreeItem *c = parent->child(i);
        // An empty title is written as "-", so a new untitled item shows in the shape.
        QString s = c->title().isEmpty() ? QStringLiteral("-") : c->titleText();
        if (c->childCount() > 0)
            s += '(' + shapeBelow(c) + ')';
        parts << s;
    }
    return parts.join(' ');
}
} // namespace

QString shapeOf(const Outline &outline)
{
    return shapeBelow(outline.root());
}

void writeOutline(const QString &path, Outline &outline)
{
    const PdbFile::Result r = PdbFile::save(path, outline);
    // The save's message is attached to the failure.
    ASSERT_TRUE(r.ok) << r.message.toStdString();
}

QString shapeOfFile(const QString &path)
{
    Outline outline;
    const PdbFile::Result r = PdbFile::load(path, outline);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    return shapeOf(outline);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

CQMTreeItem *findItem(const Outline &outline, const QString &title)
{
    // The first item in pre-order with that title wins; null when none has it.
    for (CQMTreeItem *item : outline.preOrder()) {
        if (item->titleText() == title)
            return item;
    }
    return nullptr;
}

} // namespace quillmere::testing
