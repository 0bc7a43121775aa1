/*
 * End-to-end tests of the configuration window. Each test builds a WindowFixture, writes a data
 * file in the stored layout and makes a window. It then drives the window through its widgets, its
 * model or its public methods and checks the list, the stored settings key, the message boxes or
 * the files on disk. Dialogs opened during a call are answered by DialogResponder callbacks queued
 * before the call, and message boxes by the fixture's answer queue. settingsKey and loadSaved read
 * back what the window stored through a separate store and loader.
 */
#include "clipsheaf/model/group_list_loader.h"
#include "clipsheaf/model/messages.h"
#include "clipsheaf/tests/window_fixture.h"
#include "platform/testing/dialog_responder.h"
#include "clipsheaf/ui/category_tree_view.h"
#include "clipsheaf/ui/config_tree_model.h"
#include "clipsheaf/ui/frm_catprops.h"
#include "clipsheaf/ui/frm_quick_add.h"
#include "clipsheaf/ui/frm_totd.h"
#include "clipsheaf/ui/tips.h"
#include "clipsheaf/ui/tray_menu.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace clipsheaf;
using namespace clipsheaf::testing;

namespace {
// Two categories: "Work" (three text items) and "Full" (locked at two, full).
const QByteArray kTwoCategories = "Work\r\n0\r\n0\r\n3\r\n"
                                  "first\r\n1\r\nfirst\r\n0000\r\n"
                                  "second\r\n1\r\nsecond\r\n0000\r\n"
                                  "third\r\n1\r\nthird\r\n0000\r\n"
                                  "Full\r\n2\r\n1\r\n2\r\n"
                                  "f1\r\n1\r\nf1\r\n0000\r\n"
                                  "f2\r\n1\r\nf2\r\n0000\r\n"
                                  "CS: 2.0\r\n";

// Opens a store of its own on the fixture's registry folder, apart from any store the window
// holds.
platform::RegistryKey settingsKey(const WindowFixture &fx)
{
    return platform::RegistryStore(fx.dir.filePath("registry")).openKey(QString::fromLatin1(ClipSettingsStore::kKey));
}

PasteList loadSaved(const QString &path)
{
    // This feedback drops every message, so a failed load shows up only as an empty or partial
    // list.
    struct Quiet : LoadFeedback {
        void notify(const QString &, const QString &) override { }
    } quiet;
    PasteList list;
    // The loader's outcome is ignored, and callers check the list itself.
    GroupListLoader(quiet, QFileInfo(path).absolutePath(), false).load(list, path);
    return list;
}

// Sends the drag of the tree's current node onto the node at `target`.
void dropOn(CategoryTreeView *tree, const QModelIndex &target)
{
    // The drag payload is built from the current index, so each caller sets the current node
    // before calling.
    QMimeData *mime = tree->model()->mimeData({tree->currentIndex()});
    // The drop point is the centre of the target row's rectangle, so that row has to be visible.
    const QPoint at = tree->visualRect(target).center();
    // Enter, move and drop events go to the viewport in the order of a real drag, all carrying the
    // same payload and a move action.
    QDragEnterEvent enter(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &drop);
    // The payload is deleted here once all three events have been sent.
    delete mime;
}
} // namespace

TEST(ConfigWindow, EveryOptionSurvivesARestart)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    {
        auto w = fx.window();
        // Looks up each button by its object name, and the ASSERT below stops the test on any name
        // that is not found.
        auto box = [&](const char *name) { return w->findChild<QAbstractButton *>(name); };
        const char *toggled[] = {"chkLba",     "chkCtrl",      "chkAlt",     "chkShift",  "chkWin",
                                 "chkPaste",   "chkShowbmp",   "chkShowx",   "chkGlobal", "chkShrink",
                                 "chkPreview", "chkTooltip",   "chkAuto",    "chkDup",    "chkAutobmp",
                                 "chkStart",   "chkSave",      "chkSystray", "chkHide",   "chkShowtip",
                                 "chkDel",     "chkPlaysound", "chkBackup",  "chkMargin", "chkViewns"};
        // Every checkbox is flipped from its starting state, so the expected values are the
        // opposite of the defaults: lba stored as 0 means chkLba started checked.
        for (const char *name : toggled) {
            ASSERT_NE(box(name), nullptr) << name;
            box(name)->setChecked(!box(name)->isChecked());
        }
        // Each radio picks a choice in its group, and its siblings should then store 0, as
        // txtcurr, txtcat, bmpcurr and beep do below.
        for (const char *name : {"radTxtspec", "radBmpspec", "radSound", "radGpaste2", "radAutosave1", "radMsrg1"}) {
            ASSERT_NE(box(name), nullptr) << name;
            box(name)->setChecked(true);
        }
        w->findChild<QSpinBox *>("edtPlheight")->setValue(40);
        w->findChild<QSpinBox *>("edtAsse")->setValue(7);
        w->findChild<QSpinBox *>("edtCopyitem")->setValue(12);
        w->findChild<QSlider *>("trkWedit")->setValue(101);
        w->findChild<QComboBox *>("cboHotkey")->setCurrentIndex(3);
        w->findChild<QComboBox *>("cboCatcombo3")->setCurrentIndex(1);
        w->findChild<QComboBox *>("cboCatcombo2")->setCurrentIndex(1);
        w->findChild<QLineEdit *>("edtSoundedit")->setText("/sounds/ding.wav");
        // OK is clicked inside the block, and the window is destroyed when the block ends, before
        // the key is read.
        QTest::mouseClick(w->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    }
    const platform::RegistryKey key = settingsKey(fx);
    const std::pair<const char *, int> expected[] = {
        {"lba", 0},      {"ctrl", 0},      {"alt", 1},     {"shift", 1},      {"win", 1},       {"paste", 0},
        {"showbmp", 0},  {"showx", 0},     {"global", 1},  {"shrink", 0},     {"preview", 1},   {"tooltip", 0},
        {"auto", 0},     {"dup", 0},       {"autobmp", 0}, {"start", 0},      {"save", 0},      {"systray", 0},
        {"hide", 0},     {"showtip", 1},   {"del", 1},     {"playsound", 1},  {"backup", 0},    {"margin", 0},
        {"viewns", 1},   {"txtcurr", 0},   {"txtspec", 1}, {"txtcat", 0},     {"bmpcurr", 0},   {"bmpspec", 1},
        {"sound", 1},    {"beep", 0},      {"gpaste", 2},  {"autosaverg", 1}, {"msrg", 1},      {"plheight", 40},
        {"asse", 7},     {"copyitem", 12}, {"wedit", 101}, {"hkindex", 3},    {"catcombo3", 1}, {"catcombo2", 1},
        {"FirstTime", 0}};
    // value_or(-99) makes a missing name fail against every expected value.
    for (const auto &[name, value] : expected)
        EXPECT_EQ(key.readInt(name).value_or(-99), value) << name;
    EXPECT_EQ(key.readString("soundedit").value_or(""), "/sounds/ding.wav");
    // start is stored as 0, and no autostart entry exists after OK.
    EXPECT_FALSE(QFile::exists(fx.dir.filePath("autostart/Clipsheaf.desktop"))) << "start at login is off";

    // A new window shows them all again.
    auto again = std::make_unique<TfrmConfig>(fx.services());
    // The second window is built from the services alone, with no preset or restore, and must
    // still show the stored values.
    EXPECT_FALSE(again->findChild<QCheckBox *>("chkLba")->isChecked());
    EXPECT_TRUE(again->findChild<QCheckBox *>("chkViewns")->isChecked());
    EXPECT_TRUE(again->findChild<QRadioButton *>("radMsrg1")->isChecked());
    EXPECT_TRUE(again->findChild<QRadioButton *>("radAutosave1")->isChecked());
    EXPECT_EQ(again->findChild<QSpinBox *>("edtPlheight")->value(), 40);
    EXPECT_EQ(again->findChild<QSlider *>("trkWedit")->value(), 101);
    EXPECT_EQ(again->findChild<QComboBox *>("cboHotkey")->currentIndex(), 3);
    EXPECT_EQ(again->findChild<QComboBox *>("cboCatcombo2")->currentIndex(), 1);
    EXPECT_EQ(again->findChild<QLineEdit *>("edtSoundedit")->text(), "/sounds/ding.wav");
    // gpaste 2, set through radGpaste2, also reaches the window's settings structure.
    EXPECT_EQ(again->settings().gpaste, 2);
}

TEST(ConfigWindow, CancelGoesBackToTheSettingsTheWindowOpenedWith)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    auto w = fx.window();
    auto *del = w->findChild<QCheckBox *>("chkDel");
    const bool before = del->isChecked();
    // Flipping the box and then pressing Cancel must undo the change on the page and leave the
    // stored value as it was.
    del->setChecked(!before);
    QTest::mouseClick(w->findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
    EXPECT_EQ(del->isChecked(), before);
    EXPECT_EQ(settingsKey(fx).readInt("del").value_or(-1), before ? 1 : 0);
    // Cancel also sends the window to the tray.
    EXPECT_TRUE(w->isMinimisedToTray());
}

TEST(ConfigWindow, CategorySummaryAndItemTextInTheRightView)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    auto w = fx.window();
    // {1, -1} is the Full category itself, so the right view shows its summary.
    w->selectNode({1, -1});
    EXPECT_EQ(w->rightViewText(),
              "CATEGORY PROPERTIES\n\nName:  \"Full\"\nCategory limit:   2\n"
              "Lock if limit reached:  YES\nCurrent number of items:  2");
    EXPECT_EQ(w->list().currentCategory(), 1) << "selecting a node makes its category current";
    EXPECT_EQ(w->findChild<QComboBox *>("cboCurrent")->currentText(), "Full");
    // {0, 1} is Work's second item, so the right view shows its text.
    w->selectNode({0, 1});
    EXPECT_EQ(w->rightViewText(), "second");
    EXPECT_EQ(w->windowTitle(), "Clipsheaf Configuration - " + fx.dataFile());
}

TEST(ConfigWindow, AShownCategorySummaryCountsItemsAddedAndRemovedMeanwhile)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    auto w = fx.window();
    w->selectNode({0, -1});
    ASSERT_TRUE(w->rightViewText().endsWith("Current number of items:  3"));
    // Changes made through the model rather than the view still refresh the summary on show: 3
    // becomes 4, and two removals then leave 2.
    w->model()->addItemTo(0, capturedTextItem(QStringLiteral("copied meanwhile"), QStringLiteral("C")));
    EXPECT_TRUE(w->rightViewText().endsWith("Current number of items:  4")) << w->rightViewText().toStdString();
    w->model()->removeItem(0, 0);
    w->model()->removeItem(0, 0);
    EXPECT_TRUE(w->rightViewText().endsWith("Current number of items:  2")) << w->rightViewText().toStdString();
}

TEST(ConfigWindow, InPlaceRenameFollowsTheCategoryRules)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    auto w = fx.window();
    CategoryTreeView *tree = w->tree();
    // Runs one in-place edit: flush pending deletes, open the editor, wait for a visible line
    // edit, replace its whole text, then press Return.
    auto rename = [&](const QModelIndex &index, const QString &typed) {
        // Editors left from an earlier rename are deleted later; without this flush, findChildren
        // could still return one of them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tree->setCurrentIndex(index);
        tree->edit(index);
        // The QPointer turns null when the editor is deleted after the commit, which the wait
        // below relies on.
        QPointer<QLineEdit> editor;
        ASSERT_TRUE(waitFor([&] {
            for (QLineEdit *e : tree->findChildren<QLineEdit *>())
                if (e->isVisible())
                    editor = e;
            return !editor.isNull();
        }));
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        waitFor([&] { return editor.isNull() || !editor->isVisible(); });
        // Lets the window act on the committed text, including any message box it posts.
        QCoreApplication::processEvents();
    };
    // "12" is refused with the invalid-name message, and the category keeps the name Work.
    rename(w->model()->categoryIndex(0), "12");
    EXPECT_TRUE(waitFor([&] { return fx.messages.any(msg::kInvalidCategoryName); }));
    EXPECT_EQ(w->list().category(0).name, "Work");
    // The name of another category is refused as a duplicate.
    rename(w->model()->categoryIndex(0), "Full");
    EXPECT_TRUE(waitFor([&] { return fx.messages.any(msg::kDuplicateCategoryName); }));
    // An accepted name is stored, shows in the category combo and marks the list as changed.
    rename(w->model()->categoryIndex(0), "Office");
    EXPECT_EQ(w->list().category(0).name, "Office");
    EXPECT_EQ(w->findChild<QComboBox *>("cboCatcombo3")->itemText(0), "Office");
    EXPECT_TRUE(w->list().changedWhileOpen());
    // An item row is renamed the same way as a category row.
    rename(w->model()->itemIndex(0, 0), "");
    EXPECT_EQ(w->list().item(0, 0).Alias, "first") << "a blank alias falls back to the text";
}

TEST(ConfigWindow, DragAndDropMovesByTheTreeRules)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    auto w = fx.window();
    CategoryTreeView *tree = w->tree();
    // Expanding all rows gives the item rows a rectangle that dropOn can aim at.
    tree->expandAll();
    ConfigTreeModel *model = w->model();

    // Onto the locked, full category: refused.
    tree->setCurrentIndex(model->itemIndex(0, 2));
    // Dropping Work's third item onto Full, which is locked and holds 2 of 2, changes neither
    // category.
    dropOn(tree, model->categoryIndex(1));
    EXPECT_EQ(w->list().category(0).itemCount(), 3);
    EXPECT_EQ(w->list().category(1).itemCount(), 2);

    // Within its category, onto the first item: goes before it.
    tree->setCurrentIndex(model->itemIndex(0, 2));
    // A drop onto Work's first item puts the dragged item before it, so the order becomes third,
    // first, second.
    dropOn(tree, model->itemIndex(0, 0));
    EXPECT_EQ(w->list().item(0, 0).Text, "third");
    EXPECT_EQ(w->list().item(0, 1).Text, "first");

    // An item of the full category onto the open one: first item there, new category name.
    tree->setCurrentIndex(model->itemIndex(1, 1));
    // Full's second item, f2, goes to the front of Work, which makes 4 items there, and takes Work
    // as its category name.
    dropOn(tree, model->categoryIndex(0));
    ASSERT_EQ(w->list().category(0).itemCount(), 4);
    EXPECT_EQ(w->list().item(0, 0).Text, "f2");
    EXPECT_EQ(w->list().item(0, 0).CategoryName, "Work");

    // A category onto an item: refused; onto a category: before it.
    tree->setCurrentIndex(model->categoryIndex(1));
    // A category dropped on an item is refused, so Work stays at index 0.
    dropOn(tree, model->itemIndex(0, 1));
    EXPECT_EQ(w->list().category(0).name, "Work");
    tree->setCurrentIndex(model->categoryIndex(1));
    // A category dropped on another category goes before it, and the current-category combo
    // follows the new order.
    dropOn(tree, model->categoryIndex(0));
    EXPECT_EQ(w->list().category(0).name, "Full");
    EXPECT_EQ(w->findChild<QComboBox *>("cboCurrent")->itemText(0), "Full");
    EXPECT_TRUE(w->list().changedWhileOpen());
}

TEST(ConfigWindow, QuickAddSkipsBlankRowsAndPutsRowOneOnTop)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    auto w = fx.window();
    w->selectNode({0, -1});
    // The callback is queued before quickAdd opens the dialog, and it fills the dialog in while
    // the dialog is shown.
    platform::testing::DialogResponder dialogs;
    dialogs.then<TfrmQuickAdd>([](TfrmQuickAdd *d) {
        QTest::keyClicks(d->row(0).text, "row one");
        QTest::keyClicks(d->row(2).text, "row three");
        // Row 2 gets action index 2, which is stored as Enter. Typing into a row ticks its add
        // box, while an untouched row stays unticked.
        d->row(2).action->setCurrentIndex(2);
        EXPECT_TRUE(d->row(2).add->isChecked());
        EXPECT_FALSE(d->row(1).add->isChecked());
        d->findChild<QPushButton *>("btnOK")->click();
    });
    // Work had 3 items; the two typed rows go on top in row order, which gives 5.
    w->quickAdd();
    const Category &work = w->list().category(0);
    ASSERT_EQ(work.itemCount(), 5);
    EXPECT_EQ(w->list().item(0, 0).Text, "row one");
    EXPECT_EQ(w->list().item(0, 1).Text, "row three");
    EXPECT_EQ(w->list().item(0, 1).Action, ItemAction::Enter);
    EXPECT_EQ(w->list().item(0, 2).Text, "first");
    EXPECT_TRUE(w->list().changedWhileOpen());

    // A row ticked with nothing typed is a blank item.
    dialogs.then<TfrmQuickAdd>([](TfrmQuickAdd *d) {
        // A row ticked with nothing typed adds an item with empty text and the alias "<blank>",
        // again at the top.
        d->row(4).add->setChecked(true);
        d->findChild<QPushButton *>("btnOK")->click();
    });
    w->quickAdd();
    EXPECT_EQ(w->list().item(0, 0).Alias, "<blank>");
    EXPECT_EQ(w->list().item(0, 0).Text, "");
}

TEST(ConfigWindow, DeletingTheLastCategoryAsksForANewOneWithoutCancel)
{
    WindowFixture fx;
    // A single empty category, so deleting it leaves no category at all.
    fx.writeDataFile("Only\r\n0\r\n0\r\n0\r\nCS: 2.0\r\n");
    auto w = fx.window();
    w->selectNode({0, -1});
    bool hadCancel = true;
    platform::testing::DialogResponder dialogs;
    dialogs.then<TfrmCatprops>([&](TfrmCatprops *d) {
        // The dialog for the replacement category is opened without a Cancel button, so the user
        // must give a name.
        hadCancel = d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel) != nullptr;
        QTest::keyClicks(d->findChild<QLineEdit *>("edtName"), "Fresh");
        // Return accepts the dialog with the name typed into it.
        QTest::keyClick(d->findChild<QLineEdit *>("edtName"), Qt::Key_Return);
    });
    // Deleting the only category shows the no-data message, then asks for a new category.
    w->deleteSelected();
    EXPECT_FALSE(hadCancel);
    EXPECT_TRUE(fx.messages.any(msg::kNoDataLeft));
    ASSERT_EQ(w->list().categoryCount(), 1);
    EXPECT_EQ(w->list().category(0).name, "Fresh");
}

TEST(ConfigWindow, DeleteAsksFirstWhenTheOptionIsOn)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    // del set to 1 turns on the question asked before each delete.
    fx.presetSettings([](platform::RegistryKey &key) { key.writeInt("del", 1); });
    auto w = std::make_unique<TfrmConfig>(fx.services());
    w->selectNode({0, 0});
    // The first question gets No from the queue; the second finds the queue empty and gets the
    // default Yes.
    fx.messages.answers.push_back(QMessageBox::No);
    w->deleteSelected();
    EXPECT_EQ(w->list().category(0).itemCount(), 3);
    EXPECT_TRUE(fx.messages.any("Are you sure you want to delete?"));
    w->deleteSelected();
    EXPECT_EQ(w->list().category(0).itemCount(), 2);
    // Removing Work's first item leaves "second" at the front and 2 items.
    EXPECT_EQ(w->list().item(0, 0).Text, "second");
}

TEST(ConfigWindow, FindWalksTheTextsAndSaysWhenNothingIsLeft)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    auto w = fx.window();
    w->selectNode({0, -1});
    // With the second argument false, "F" matches "first"; the search starts after the selected
    // category node.
    w->findText("F", false, true);
    EXPECT_EQ(w->selectedNode(), (NodeRef {0, 0})) << "first, without case";
    // The next match comes after the one selected: "second" and "third" have no f, so the search
    // moves on to f1 in Full.
    w->findText("F", false, true);
    EXPECT_EQ(w->selectedNode(), (NodeRef {1, 0}));
    // With the second argument true, "f2" is found as Full's second item. One more search finds
    // nothing after it and shows the message.
    w->findText("f2", true, true);
    EXPECT_EQ(w->selectedNode(), (NodeRef {1, 1}));
    w->findText("f2", true, true);
    EXPECT_EQ(fx.messages.last(), "No matches found");
}

TEST(ConfigWindow, TrayMenuOrderAndCopyItemEntries)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    // copyitem 2 limits the Copy Item submenu to two entries.
    fx.presetSettings([](platform::RegistryKey &key) { key.writeInt("copyitem", 2); });
    auto w = std::make_unique<TfrmConfig>(fx.services());
    w->setCurrentCategory(0);
    // The tray menu is rebuilt explicitly after the current category is set.
    w->rebuildTrayMenu();
    QStringList top;
    for (QAction *a : w->trayMenu()->actions())
        top << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(top,
              QStringList({"&Configuration...", "&Help", "E&xit Clipsheaf", "-", "&Quick List Active", "-",
                           "Auto Capture &Text", "Auto Capture &Images", "-", "Set Global Paste Method", "-",
                           "Copy Item", "Set Current Category"}));
    // Index 1 of the top menu is Help, which carries its own submenu.
    QMenu *help = w->trayMenu()->actions()[1]->menu();
    QStringList helpEntries;
    for (QAction *a : help->actions())
        helpEntries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(helpEntries,
              QStringList({"&Tip Of The Day...", "&Keyboard Shortcuts", "-", "Help Topics...", "Example Page", "-",
                           "Check for &Updates", "&About Clipsheaf v2.0"}));

    QMenu *copy = w->findChild<QMenu *>("mnuCopyItem");
    QStringList copies;
    for (QAction *a : copy->actions())
        copies << a->text();
    EXPECT_EQ(copies, QStringList({"first", "second"})) << "front first, at most the copyitem setting";
    // Triggering an entry puts that item's text on the clipboard.
    copy->actions()[1]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "second");

    QMenu *categories = w->findChild<QMenu *>("mnuSetCategory");
    ASSERT_EQ(categories->actions().size(), 2);
    // The entry for the current category is checked.
    EXPECT_TRUE(categories->actions()[0]->isChecked());
    // Picking Full makes it current and stores catcombo 1; after a rebuild, the copy list shows
    // Full's items.
    categories->actions()[1]->trigger();
    EXPECT_EQ(w->list().currentCategory(), 1);
    EXPECT_EQ(settingsKey(fx).readInt("catcombo").value_or(-1), 1);
    w->rebuildTrayMenu();
    EXPECT_EQ(copy->actions()[0]->text(), "f1");

    // The quick list switch reaches the page, and the global method follows it.
    QAction *quick = w->trayMenu()->actions()[4];
    // Index 4 is Quick List Active. Triggering it unticks chkLba and disables entry 9, Set Global
    // Paste Method.
    quick->trigger();
    EXPECT_FALSE(w->findChild<QCheckBox *>("chkLba")->isChecked());
    EXPECT_FALSE(w->trayMenu()->actions()[9]->isEnabled());
}

TEST(ConfigWindow, TrayMenuLookFollowsTheIconMenuOptions)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    auto w = fx.window();
    // By default the tray menu has a margin bar.
    EXPECT_TRUE(w->trayMenu()->hasMarginBar());
    w->findChild<QCheckBox *>("chkMargin")->setChecked(false);
    w->findChild<QCheckBox *>("chkViewns")->setChecked(true);
    w->findChild<QRadioButton *>("radMsrg1")->setChecked(true);
    // okClicked applies the page to the menu: the margin bar goes, and radMsrg1 gives the lowered
    // selection.
    w->okClicked();
    EXPECT_FALSE(w->trayMenu()->hasMarginBar());
    EXPECT_EQ(w->trayMenu()->selection(), TrayMenu::SelectionLowered);
    // Item geometry is checked only once the menu is on screen, hence the popup and the wait.
    w->trayMenu()->popup(QPoint(100, 100));
    ASSERT_TRUE(waitFor([&] { return w->trayMenu()->isVisible(); }));
    const QRect first = w->trayMenu()->actionGeometry(w->trayMenu()->actions()[0]);
    const QRect separator = w->trayMenu()->actionGeometry(w->trayMenu()->actions()[3]);
    // Item and separator heights follow the menu's own constants.
    EXPECT_EQ(first.height(), TrayMenu::kItemHeight);
    EXPECT_EQ(separator.height(), TrayMenu::kSeparatorHeight);
    w->trayMenu()->hide();
}

TEST(ConfigWindow, ExitSavesOnlyWithSaveOnExit)
{
    // Runs once with save on exit switched on and once with it off, each time on a fresh fixture
    // and file.
    for (bool save : {true, false}) {
        WindowFixture fx;
        fx.writeDataFile(kTwoCategories);
        fx.presetSettings([save](platform::RegistryKey &key) { key.writeInt("save", save ? 1 : 0); });
        auto w = std::make_unique<TfrmConfig>(fx.services());
        TItemRec item;
        item.Text = item.Alias = "kept?";
        w->model()->addItemTo(0, item);
        // markEdited flags the list as having unsaved changes, so exit has something to save.
        w->list().markEdited();
        bool exited = false;
        QObject::connect(w.get(), &TfrmConfig::exitRequested, [&] { exited = true; });
        w->exitProgram();
        EXPECT_TRUE(exited);
        const PasteList saved = loadSaved(fx.dataFile());
        ASSERT_GE(saved.categoryCount(), 1);
        // Work holds 4 items in the file only when the change was saved; otherwise it keeps the
        // original 3.
        EXPECT_EQ(saved.category(0).itemCount(), save ? 4 : 3) << "save on exit " << save;
    }
}

TEST(ConfigWindow, TipOfTheDayShowsTheNextTipAndAdvances)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    // showtip 1 turns the tip back on, and ct 34 makes start-up show tip 34, the last of the 35.
    fx.presetSettings([](platform::RegistryKey &key) {
        key.writeInt("showtip", 1);
        key.writeInt("ct", 34);
    });
    auto w = std::make_unique<TfrmConfig>(fx.services());
    QString shown, afterNext;
    platform::testing::DialogResponder dialogs;
    dialogs.then<TfrmTotd>([&](TfrmTotd *d) {
        shown = d->tipText();
        d->findChild<QPushButton *>("btnNext")->click();
        afterNext = d->tipText();
        d->findChild<QCheckBox *>("chkShowTips")->setChecked(false);
        d->findChild<QPushButton *>("btnClose")->click();
    });
    // startUp opens the tip dialog, which the queued callback answers.
    w->startUp();
    EXPECT_EQ(shown, Tips::text(34));
    EXPECT_EQ(afterNext, Tips::text(0)) << "after the last tip comes the first";
    // Tip 34 was shown and Next moved on to tip 0, and ct is stored as 1.
    EXPECT_EQ(settingsKey(fx).readInt("ct").value_or(-1), 1);
    // Unticking the show box stores showtip 0.
    EXPECT_EQ(settingsKey(fx).readInt("showtip").value_or(-1), 0);
    EXPECT_TRUE(w->isMinimisedToTray()) << "a later run goes to the tray";
}

TEST(ConfigWindow, WithATrayTheIconCarriesItsToolTipAndTheMenuOnlyWhenMinimised)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    // Skipped where the display has no system tray.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "no tray on this display";
    auto w = fx.window(true);
    ASSERT_NE(w->trayIcon(), nullptr);
    EXPECT_EQ(w->trayIcon()->toolTip(), "Clipsheaf v2.0");
    // While the window is shown the icon has no menu. Minimising attaches the tray menu, and a
    // double click restores the window.
    EXPECT_EQ(w->trayIcon()->contextMenu(), nullptr) << "restored: no menu";
    w->okClicked();
    EXPECT_FALSE(w->isVisible()) << "minimised into the tray";
    EXPECT_EQ(w->trayIcon()->contextMenu(), w->trayMenu());
    // The activated signal is emitted directly, in place of a real double click on the icon.
    emit w->trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->findChild<QLabel *>("imgMenu")->isVisible());
}

TEST(ConfigWindow, OpeningAnotherGroupListOffersToSaveFirst)
{
    WindowFixture fx;
    fx.writeDataFile(kTwoCategories);
    // A second data file with one category, Other, holding the item x.
    const QString other = fx.dir.filePath("other.db");
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Other\r\n0\r\n0\r\n1\r\nx\r\n1\r\nx\r\n0000\r\nCS: 2.0\r\n");
    }
    auto w = fx.window();
    TItemRec item;
    item.Text = item.Alias = "unsaved";
    w->model()->addItemTo(0, item);
    w->list().markEdited();
    // Yes answers the save question, and chooseFile answers the open dialog with the other file's
    // path.
    fx.messages.answers.push_back(QMessageBox::Yes);
    platform::testing::DialogResponder dialogs;
    dialogs.chooseFile(other);
    QTest::mouseClick(w->findChild<QToolButton *>("btnOpen"), Qt::LeftButton);
    EXPECT_TRUE(fx.messages.any(msg::kSaveBeforeContinuing));
    // Saving before the switch left 4 items in Work in the original file.
    EXPECT_EQ(loadSaved(fx.dataFile()).category(0).itemCount(), 4) << "Yes saved the changes first";
    ASSERT_EQ(w->list().categoryCount(), 1);
    EXPECT_EQ(w->list().category(0).name, "Other");
    EXPECT_EQ(w->windowTitle(), "Clipsheaf Configuration - " + other);
    // The stored currdb setting now holds the new path.
    EXPECT_EQ(settingsKey(fx).readString("currdb").value_or(""), other);

    // Cancel stops before anything happens.
    w->list().markEdited();
    // With unsaved changes again, Cancel leaves the open file as it is.
    fx.messages.answers.push_back(QMessageBox::Cancel);
    QTest::mouseClick(w->findChild<QToolButton *>("btnOpen"), Qt::LeftButton);
    EXPECT_EQ(w->dataFilePath(), other);

    // Save As takes the new name, with ".db" added.
    ASSERT_TRUE(w->saveGroupListAs(fx.dir.filePath("copy")));
    // Save As given a name without an extension appends ".db" to it and makes that file the one in
    // use.
    EXPECT_EQ(w->dataFilePath(), fx.dir.filePath("copy.db"));
    EXPECT_EQ(loadSaved(fx.dir.filePath("copy.db")).category(0).name, "Other");
}
