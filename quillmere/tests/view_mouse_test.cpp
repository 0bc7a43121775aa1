/*
 * Clicks, context-menu events and real pointer drags on the outline view, with results checked
 * through a save and reload, the undo step name and the shape. zones() asks the delegate where it
 * paints each part of an item's row, so clicks land on the priority picture, the icon or the
 * numbering strip. Pop-up menus block while open, so choose() registers its answer with the dialog
 * responder before the click that opens the menu. Drags run through a separate xdotool process,
 * and the tests then poll the outline until its shape changes.
 */
#include "outline_view_fixture.h"
#include "view_test_support.h"

#include "platform/testing/dialog_responder.h"

#include "quillmere/app/quillmere_document.h"
#include "quillmere/pdb/pdb_file.h"
#include "quillmere/view/outline_delegate.h"
#include "quillmere/view/outline_model.h"
#include "quillmere/view/quillmere_view.h"

#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace quillmere;
using namespace quillmere::testing;

namespace {

class ViewMouse : public OutlineViewFixture {
protected:
    ViewMouse() { focusOnOpen = false; } // a click gives the focus
    OutlineDelegate::Zones zones(const QString &title)
    {
        // The zones are computed from the same row rectangle, item and font the view paints with,
        // so their centres hit the painted parts.
        const QModelIndex index = view->outlineModel()->indexOf(item(title));
        return view->outlineDelegate()->zones(view->visualRect(index), *item(title), view->font());
    }
    void click(const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
    {
        // Clicks go to the viewport, where the item view receives its mouse events.
        QTest::mouseClick(view->viewport(), button, Qt::NoModifier, pos);
    }
    Outline reread()
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void. Each call saves again before reading.
        EXPECT_TRUE(doc->save(path, nullptr, nullptr).ok);
        Outline outline;
        EXPECT_TRUE(PdbFile::load(path, outline).ok);
        return outline;
    }
    // Picks the menu entry with this text from the next pop-up menu.
    void choose(const QString &text, QStringList *seen = nullptr, QString *checked = nullptr)
    {
        // Must be called before the click that opens the menu; the handler then runs on that menu.
        dialogs.then<QMenu>([text, seen, checked](QMenu *menu) {
            QAction *pick = nullptr;
            // Every entry is recorded in seen, and the checked one in checked, before the pick is
            // made.
            for (QAction *a : menu->actions()) {
                if (seen)
                    *seen << a->text();
                if (checked && a->isChecked())
                    *checked = a->text();
                if (a->text() == text)
                    pick = a;
            }
            // A failed ASSERT here returns only from the handler, leaving the menu open.
            ASSERT_NE(pick, nullptr);
            // Making the entry active and pressing Return triggers it as a user would.
            menu->setActiveAction(pick);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    }

    platform::testing::DialogResponder dialogs;
};

} // namespace

TEST_F(ViewMouse, PriorityPictureOpensThePriorityMenu)
{
    open("A B", 0x8207); // priorities shown
    QString checked;
    choose(QStringLiteral("&4"), nullptr, &checked);
    click(zones("B").priority.center());
    // The checked entry shows B's priority before the pick was 1.
    EXPECT_EQ(checked, QStringLiteral("&1"));
    EXPECT_EQ(doc->undo().stepName(), QStringLiteral("Change Priority"));
    EXPECT_EQ(findItem(reread(), "B")->priority(), 4);
    // Only the clicked item changed; A keeps priority 1.
    EXPECT_EQ(findItem(reread(), "A")->priority(), 1);
}

TEST_F(ViewMouse, IconOfAnActionItemInAStandardTreeSwitchesDone)
{
    open("A B", 0x8206);
    item("A")->setAction(true);
    click(zones("A").icon.center());
    EXPECT_EQ(findItem(reread(), "A")->completion(), 100);
    EXPECT_EQ(doc->undo().stepName(), QStringLiteral("Change Completion"));
    click(zones("A").icon.center());
    EXPECT_EQ(findItem(reread(), "A")->completion(), 0);
    // A regular item's icon is an ordinary click.
    click(zones("B").icon.center());
    EXPECT_EQ(findItem(reread(), "B")->completion(), 0);
}

TEST_F(ViewMouse, IconInAProjectTreeOffersTheCompletionAndRollsUp)
{
    open("P(A B)", 0x8306);
    item("A")->setAction(true);
    item("B")->setAction(true);
    // The completion menu is armed before the icon click opens it.
    choose(QStringLiteral("60%"));
    click(zones("A").icon.center());
    const Outline saved = reread();
    EXPECT_EQ(findItem(saved, "A")->completion(), 60);
    EXPECT_EQ(findItem(saved, "P")->completion(), 30); // (60 + 0) / 2
}

TEST_F(ViewMouse, RightClickOnTheIconChangesTheItemType)
{
    open("A", 0x8206);
    choose(QStringLiteral("Action Item"));
    // The context-menu event is built by hand with both local and global positions and delivered
    // synchronously.
    QContextMenuEvent event(QContextMenuEvent::Mouse, zones("A").icon.center(),
                            view->viewport()->mapToGlobal(zones("A").icon.center()));
    QApplication::sendEvent(view->viewport(), &event);
    EXPECT_TRUE(findItem(reread(), "A")->isAction());
}

TEST_F(ViewMouse, NumberingStripSetsTheStyleOfItsLevel)
{
    open("A(B C)", 0x8206); // numbering shown
    const OutlineDelegate::Zones z = zones("C");
    choose(QStringLiteral("a.b.c"));
    // Five pixels left of C's title is the numbering strip; C is at level 1, so only level 1's
    // style changes, to the entry at index 1, while level 0 stays 0.
    click(QPoint(z.title.left() - 5, z.title.center().y()));
    EXPECT_EQ(doc->undo().stepName(), QStringLiteral("Number Style"));
    const Outline saved = reread();
    EXPECT_EQ(saved.settings().numberStyle(1), 1);
    EXPECT_EQ(saved.settings().numberStyle(0), 0);
}

namespace {
// Moves the real pointer through XTEST: press on `from`, leave the drag
// distance, then release on `to`.
void dragWithPointer(const QPoint &from, const QPoint &to)
{
    // Two small moves of 8 and 20 pixels past the press start the drag, then the pointer stops one
    // pixel short of the target and steps onto it before release; the pauses let the program
    // handle each event.
    const QStringList args = {"mousemove",
                              QString::number(from.x()),
                              QString::number(from.y()),
                              "sleep",
                              "0.2",
                              "mousedown",
                              "1",
                              "sleep",
                              "0.2",
                              "mousemove",
                              QString::number(from.x() + 8),
                              QString::number(from.y() + 8),
                              "sleep",
                              "0.2",
                              "mousemove",
                              QString::number(from.x() + 20),
                              QString::number(from.y() + 12),
                              "sleep",
                              "0.3",
                              "mousemove",
                              QString::number(to.x() + 1),
                              QString::number(to.y()),
                              "sleep",
                              "0.3",
                              "mousemove",
                              QString::number(to.x()),
                              QString::number(to.y()),
                              "sleep",
                              "0.3",
                              "mouseup",
                              "1"};
    // Returns at once; the tests wait for the result with QTRY instead.
    QProcess::startDetached("xdotool", args);
}
} // namespace

TEST_F(ViewMouse, DragOntoAnItemAndBetweenItems)
{
    // xdotool moves the X server's pointer, so other platforms cannot run this.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X server";
    open("A B C D", 0x8206);
    // The window must be active for the pointer events to reach it.
    view->activateWindow();
    auto rowOf = [this](const QString &t) { return view->visualRect(view->outlineModel()->indexOf(item(t))); };
    auto global = [this](const QPoint &p) { return view->viewport()->mapToGlobal(p); };

    // Into the middle of C: B becomes C's first child.
    view->selectItems({item("B")});
    // Dropping on the centre of C's row makes B C's first child.
    dragWithPointer(global(rowOf("B").center()), global(rowOf("C").center()));
    QTRY_COMPARE_WITH_TIMEOUT(shapeOf(doc->outline()), QStringLiteral("A C(B) D"), 15000);
    EXPECT_EQ(doc->undo().stepName(), QStringLiteral("Move"));

    // Onto the top edge of A: D goes before A.
    view->selectItems({item("D")});
    const QRect a = rowOf("A");
    // One pixel below the top of A's row counts as between items, so D goes before A.
    dragWithPointer(global(rowOf("D").center()), global(QPoint(a.center().x(), a.top() + 1)));
    QTRY_COMPARE_WITH_TIMEOUT(shapeOf(doc->outline()), QStringLiteral("D A C(B)"), 15000);
    // A drag changes only the document in memory; the file keeps its shape until saved.
    EXPECT_EQ(shapeOfFile(path), QStringLiteral("A B C D"));
    EXPECT_TRUE(doc->save(path, nullptr, nullptr).ok);
    EXPECT_EQ(shapeOfFile(path), QStringLiteral("D A C(B)"));
}
