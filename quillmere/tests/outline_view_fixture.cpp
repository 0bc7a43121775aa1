/*
 * open writes an outline into the temporary folder, reopens it as a document and shows a view on
 * it. saved writes the document back and reads the file's shape, so view actions can be checked by
 * comparing shapes.
 */
#include "outline_view_fixture.h"

#include "view_test_support.h"

#include <QTest>

#include <vector>

namespace quillmere::testing {

void OutlineViewFixture::open(const QString &shape, quint16 flags)
{
    Outline outline = outlineFrom(shape);
    outline.settings().setFlags(flags);
    path = dir.filePath("outline.pdb");
    writeOutline(path, outline);
    // The view is destroyed before the document it was built on is replaced, so it never outlives
    // that document.
    view.reset();
    doc = std::make_unique<CQuillmereDoc>();
    ASSERT_TRUE(doc->open(path).ok);
    view = std::make_unique<CQuillmereView>(doc.get());
    view->resize(500, 400);
    view->show();
    // Waits until the window is exposed, so that later key and mouse events reach a visible
    // widget.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    if (focusOnOpen)
        view->setFocus();
}

void OutlineViewFixture::select(const QStringList &titles)
{
    std::vector<CQMTreeItem *> items;
    for (const QString &t : titles)
        items.push_back(item(t));
    view->selectItems(items);
}

CQMTreeItem *OutlineViewFixture::item(const QString &title) const
{
    return findItem(doc->outline(), title);
}

QString OutlineViewFixture::saved()
{
    EXPECT_TRUE(doc->save(path, nullptr, nullptr).ok);
    return shapeOfFile(path);
}

} // namespace quillmere::testing
