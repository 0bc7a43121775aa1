/*
 * GUI tests of the outline view's editing commands: clipboard cut and paste, find and replace with
 * its dialog, arrange, and the item details dialog. Each test opens an outline from a shape,
 * selects items by title and runs a view command. It then checks the saved shape, the name of the
 * last undo step and, where undo is used, the exact saved bytes. Modal dialogs are answered by
 * DialogResponder handlers that are registered before the command that shows them.
 */
#include "outline_view_fixture.h"
#include "view_test_support.h"

#include "platform/testing/dialog_responder.h"

#include "quillmere/app/quillmere_document.h"
#include "quillmere/model/handheld_date.h"
#include "quillmere/view/edit_dialogs.h"
#include "quillmere/view/item_details_dialog.h"
#include "quillmere/view/outline_clip.h"
#include "quillmere/view/outline_delegate.h"
#include "quillmere/view/outline_model.h"
#include "quillmere/view/quillmere_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace quillmere;
using namespace quillmere::testing;

namespace {

class EditView : public OutlineViewFixture {
protected:
    // Saves the document to the fixture's path and returns the file's bytes, so a whole saved file
    // can be compared before and after a change.
    QByteArray savedBytes()
    {
        EXPECT_TRUE(doc->save(path, nullptr, nullptr).ok);
        return fileBytes(path);
    }
};

} // namespace

TEST_F(EditView, CutThenPasteRestoresTheOutlineAndOtherProgramsGetText)
{
    open("A(B C(D)) E");
    // C is selected with its child D, so the clipboard gets C once with D under it, not D again.
    select({"C", "D", "E"}); // D is inside the selected C: copied once
    view->cutSelection();
    EXPECT_EQ(shapeOf(doc->outline()), "A(B)");
    EXPECT_EQ(doc->undo().stepName(), "Clear");
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime->hasFormat(OutlineClip::MimeType));
    // The plain text has one title per line, each ending in CR LF, with one tab per level of
    // depth.
    EXPECT_EQ(mime->text(), "C\r\n\tD\r\nE\r\n");
    select({"B"});
    // With B selected, the cut items come back after B as siblings under A.
    view->paste();
    EXPECT_EQ(doc->undo().stepName(), "Paste");
    EXPECT_EQ(saved(), "A(B C(D) E)");
    // The pasted roots are selected, not their children.
    EXPECT_EQ(view->selectedItems(), (std::vector<CQMTreeItem *> {item("C"), item("E")}));
}

TEST_F(EditView, TextFromOtherProgramsPastesAsChildrenOfTheSelection)
{
    open("A B");
    // Two tabs before "two" still make it only a child of "one", and the trailing empty lines add
    // no items.
    QApplication::clipboard()->setText("one\n\t\ttwo\n\tthree\n\n");
    select({"A"});
    view->paste();
    EXPECT_EQ(saved(), "A(one(two three)) B");
}

TEST_F(EditView, ADamagedBlockIsRefusedAndChangesNothing)
{
    open("A B");
    const QByteArray before = savedBytes();
    // A known step is recorded first; finding it still on top afterwards shows that the refused
    // paste recorded nothing.
    doc->recordStep("Toggle Action");
    auto *mime = new QMimeData;
    mime->setData(OutlineClip::MimeType, QByteArray("\x40\x00\x00\x00\x00\x00", 6));
    // Text is offered too, but a damaged outline block is refused outright rather than pasted from
    // the text.
    mime->setText("would be pasted");
    QApplication::clipboard()->setMimeData(mime);
    select({"A"});
    QString message;
    platform::testing::DialogResponder dialogs;
    // Answers the message box that the refused paste shows and keeps its text for the check below.
    dialogs.then<QMessageBox>([&message](QMessageBox *box) {
        message = box->text();
        box->accept();
    });
    view->paste();
    EXPECT_TRUE(message.contains("damaged")) << message.toStdString();
    EXPECT_EQ(doc->undo().stepName(), "Toggle Action");
    EXPECT_EQ(savedBytes(), before);
}

TEST_F(EditView, ReplaceAllThenUndoRestoresTheFileBytes)
{
    open("Apple(apple) pineAPPLE Pear");
    item("Pear")->setNoteText("an apple a day");
    const QByteArray before = savedBytes();
    // Matching ignores case, so "Apple", "apple", "pineAPPLE" and the note's "apple" all change in
    // one undo step.
    view->replaceEverywhere("APPLE", "plum");
    EXPECT_EQ(doc->undo().stepName(), "Replace All");
    EXPECT_EQ(saved(), "plum(plum) pineplum Pear");
    EXPECT_EQ(item("Pear")->noteText(), "an plum a day");
    view->undo();
    EXPECT_EQ(savedBytes(), before);
}

TEST_F(EditView, TheFindDialogFindsNextAndReplaceActsOnTheFoundItem)
{
    open("one two(Three) four");
    item("four")->setNoteText("three in the note");
    QWidget window;
    FindReplaceController find(&window, [this] { return view.get(); });
    select({"one"});
    find.showReplace();
    CFindReplaceDialog *d = find.dialog();
    ASSERT_TRUE(d);
    d->findChild<QLineEdit *>("edtFindWhat")->setText("THREE");
    d->findChild<QLineEdit *>("edtReplaceWith")->setText("3");
    // The search starts after the selected "one", and "THREE" matches the title "Three".
    QTest::mouseClick(d->findChild<QPushButton *>("btnFindNext"), Qt::LeftButton);
    EXPECT_EQ(view->selectedItems(), std::vector<CQMTreeItem *> {item("Three")});
    // Replace renames the found item to "3", then searches on and finds "three" in the note of
    // "four".
    QTest::mouseClick(d->findChild<QPushButton *>("btnReplace"), Qt::LeftButton);
    EXPECT_EQ(doc->undo().stepName(), "Replace");
    EXPECT_TRUE(item("3"));
    // Find next went on to the note of "four".
    EXPECT_EQ(view->selectedItems(), std::vector<CQMTreeItem *> {item("four")});
    EXPECT_TRUE(find.replaceUsed());
    // At the end, having found before: the question; Cancel stops there.
    bool asked = false;
    platform::testing::DialogResponder dialogs;
    dialogs.then<QMessageBox>([&asked](QMessageBox *box) {
        asked = box->text() == "The search has reached the end of the Tree. Want to continue searching?";
        box->reject();
    });
    // A match was found before and "four" is the last item, so passing the end asks; rejecting the
    // box stops the search.
    QTest::mouseClick(d->findChild<QPushButton *>("btnFindNext"), Qt::LeftButton);
    EXPECT_TRUE(asked);
    d->close();
}

// The found mark after a successful search: a newly opened Find dialog
// starts a search of its own (so reaching the end asks nothing), while the
// Replace dialog carries on with the search already under way.
TEST_F(EditView, OnlyTheFindDialogStartsANewSearch)
{
    struct Case {
        const char *name;
        void (FindReplaceController::*open)();
        bool foundAfterOpening;
    };
    const Case cases[] = {
        {"Find", &FindReplaceController::showFind, false},
        {"Replace", &FindReplaceController::showReplace, true},
    };
    for (const Case &c : cases) {
        // Opening again for each case resets the outline and the selection.
        open("one two(Three) four");
        QWidget window;
        FindReplaceController find(&window, [this] { return view.get(); });
        // Each case first finds "Three" through the Find dialog, so the found mark is set before
        // the command under test runs.
        find.showFind();
        find.dialog()->findChild<QLineEdit *>("edtFindWhat")->setText("three");
        QTest::mouseClick(find.dialog()->findChild<QPushButton *>("btnFindNext"), Qt::LeftButton);
        ASSERT_EQ(view->selectedItems(), std::vector<CQMTreeItem *> {item("Three")}) << c.name;
        ASSERT_TRUE(find.searchHasFound()) << c.name;
        (find.*c.open)();
        EXPECT_EQ(find.searchHasFound(), c.foundAfterOpening) << c.name;
        EXPECT_EQ(find.dialog()->findChild<QLineEdit *>("edtFindWhat")->text(), "three") << c.name;
        find.dialog()->close();
    }
}

TEST_F(EditView, ArrangeIsOneStep)
{
    open("c(z y) a b");
    platform::testing::DialogResponder dialogs;
    dialogs.then<CArrangeDlg>([](CArrangeDlg *dlg) {
        EXPECT_EQ(dlg->findChild<QComboBox *>("cboArrangeBy")->currentText(), "Title");
        EXPECT_EQ(dlg->findChild<QComboBox *>("cboThenBy")->currentText(), "Priority");
        dlg->findChild<QCheckBox *>("chkDescending")->setChecked(true);
        dlg->accept();
    });
    view->arrangeCommand();
    EXPECT_EQ(doc->undo().stepName(), "Arrange");
    // Descending by title orders the top level c, b, a, and c's children stay z, y.
    EXPECT_EQ(saved(), "c(z y) b a");
    view->undo();
    EXPECT_EQ(saved(), "c(z y) a b");
}

TEST_F(EditView, DetailsAppliedToEverySelectedItem)
{
    open("A B C", 0x8206 | 0x0100); // a project tree
    select({"A", "C"});
    platform::testing::DialogResponder dialogs;
    dialogs.then<CItemDetailsDialog>([](CItemDetailsDialog *dlg) {
        // Fixing today makes the Today choice below give June 12.
        dlg->setToday(QDate(2026, 6, 12)); // a Friday
        // The duration field stays hidden until a start date is chosen.
        EXPECT_FALSE(dlg->findChild<QLineEdit *>("edtDuration")->isVisible());
        dlg->findChild<QCheckBox *>("chkAction")->setChecked(true);
        auto *completion = dlg->findChild<QComboBox *>("cboCompletion");
        EXPECT_TRUE(completion->isEnabled());
        EXPECT_FALSE(dlg->findChild<QCheckBox *>("chkDone")->isVisible());
        // The fourth completion entry is expected to store 30; activated is emitted by hand
        // because setCurrentIndex does not emit it.
        completion->setCurrentIndex(3);
        emit completion->activated(3);
        dlg->choose(CItemDetailsDialog::StartDate, CItemDetailsDialog::Today);
        auto *duration = dlg->findChild<QLineEdit *>("edtDuration");
        EXPECT_TRUE(duration->isVisible());
        duration->clear();
        // Start June 12 plus 3 gives the due date June 15 that is checked below.
        QTest::keyClicks(duration, "3");
        EXPECT_TRUE(dlg->findChild<QComboBox *>("cboDueDate")->currentText().contains("2026"));
        auto *repeat = dlg->findChild<QComboBox *>("cboRepeatType");
        // "Every" is disabled before Weekly is picked and enabled after it.
        EXPECT_FALSE(dlg->findChild<QLineEdit *>("edtEvery")->isEnabled());
        repeat->setCurrentIndex(2); // Weekly
        EXPECT_TRUE(dlg->findChild<QLineEdit *>("edtEvery")->isEnabled());
        dlg->findChild<QWidget *>("btnDay1")->setProperty("checked", true); // Monday
        dlg->findChild<QWidget *>("btnDay5")->setProperty("checked", true); // Friday
        dlg->findChild<QLineEdit *>("edtEvery")->setText("2");
        dlg->findChild<QTabWidget *>("tabDetails")->setCurrentIndex(1);
        dlg->findChild<QPlainTextEdit *>("edtNote")->setPlainText("shared note");
        dlg->accept();
    });
    view->details();
    EXPECT_EQ(doc->undo().stepName(), "Change Details");
    for (const char *t : {"A", "C"}) {
        CQMTreeItem *i = item(t);
        EXPECT_TRUE(i->isAction()) << t;
        EXPECT_EQ(i->completion(), 30) << t;
        EXPECT_EQ(i->startDate(), HandheldDate::pack(2026, 6, 12)) << t;
        EXPECT_EQ(i->dueDate(), HandheldDate::pack(2026, 6, 15)) << t;
        EXPECT_EQ(i->repeatType(), CQMTreeItem::RepeatWeekly) << t;
        EXPECT_EQ(i->repeatDay(), 0x22) << t;
        EXPECT_EQ(i->repeatInterval(), 2) << t;
        EXPECT_EQ(i->noteText(), "shared note") << t;
    }
    // B was not selected, so the dialog's values must not reach it.
    EXPECT_FALSE(item("B")->isAction());
    EXPECT_TRUE(doc->isModified());
}

TEST_F(EditView, DueDateBeforeStartGivesDurationZeroAndNoDateClearsTheDueDate)
{
    open("A");
    CQMTreeItem *a = item("A");
    a->setStartDate(HandheldDate::pack(2026, 6, 10));
    a->setDueDate(HandheldDate::pack(2026, 6, 13));
    a->setRepeatType(CQMTreeItem::RepeatDaily);
    a->setEndRepeatDate(HandheldDate::pack(2026, 7, 1));
    select({"A"});
    platform::testing::DialogResponder dialogs;
    dialogs.then<CItemDetailsDialog>([](CItemDetailsDialog *dlg) {
        auto *duration = dlg->findChild<QLineEdit *>("edtDuration");
        // June 10 to June 13 shows as a duration of 3.
        EXPECT_EQ(duration->text(), "3");
        dlg->setToday(QDate(2026, 6, 8));
        // June 8 is before the June 10 start, so the duration shows 0.
        dlg->choose(CItemDetailsDialog::DueDate, CItemDetailsDialog::Today); // before the start
        EXPECT_EQ(duration->text(), "0");
        dlg->choose(CItemDetailsDialog::EndRepeat, CItemDetailsDialog::NoDate);
        EXPECT_EQ(dlg->findChild<QComboBox *>("cboEndRepeat")->currentText(), "No Date");
        dlg->accept();
    });
    view->details();
    // After accepting, the start date is kept, while the due date and the end of repeating are
    // both cleared.
    EXPECT_EQ(a->startDate(), HandheldDate::pack(2026, 6, 10));
    EXPECT_FALSE(a->hasDueDate());
    EXPECT_EQ(a->endRepeatDate(), HandheldDate::None);
}

TEST_F(EditView, DoubleClicksOpenTheDetailsOnTheirTab)
{
    open("A B(C)");
    item("B")->setNoteText("about B");
    // Rebuilt so that the view shows B's newly set note.
    view->rebuild();
    select({"A", "B"});
    platform::testing::DialogResponder dialogs;
    // Registers a handler for the next details dialog that records the tab it opened on and then
    // cancels it.
    auto tabOfNextDialog = [&dialogs](int *tab) {
        dialogs.then<CItemDetailsDialog>([tab](CItemDetailsDialog *dlg) {
            *tab = dlg->findChild<QTabWidget *>("tabDetails")->currentIndex();
            dlg->reject();
        });
    };
    auto doubleClick = [this](const QPoint &pos) {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    };
    const QModelIndex b = view->outlineModel()->indexOf(item("B"));
    int tab = -1;
    // On the title: that item alone, Details tab.
    tabOfNextDialog(&tab);
    // Double-clicking B's title area selects B alone, dropping A, and opens the first tab.
    doubleClick(view->outlineDelegate()->zones(view->visualRect(b), *item("B"), view->font()).title.center());
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(view->selectedItems(), std::vector<CQMTreeItem *> {item("B")});
    // In the "Note" column of an item with a note: the Note tab.
    tab = -1;
    tabOfNextDialog(&tab);
    // Column 1 of B, which has a note, opens the dialog on the Note tab.
    doubleClick(view->visualRect(view->outlineModel()->indexOf(item("B"), 1)).center());
    EXPECT_EQ(tab, 1);
    // Cancel records no step.
    EXPECT_TRUE(doc->undo().stepName().isEmpty());
}
