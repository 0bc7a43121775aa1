/*
 * Drives the item text editor and its multi-item window through their widgets, found by object
 * name, and checks what result() and changedItems() hand back. Single-item cases type or set text
 * and read the alias, enablement and counts the editor derives from it. Multi-edit cases open the
 * items window with toggleEditMore, tick rows, change a field and accept, or cancel and check that
 * the pending change is dropped. The editor is built either empty or from a list of items plus the
 * index being edited.
 */
#include "clipsheaf/tests/window_fixture.h"
#include "clipsheaf/ui/frm_item_text.h"
#include "clipsheaf/ui/frm_ptv.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace clipsheaf;
using namespace clipsheaf::testing;

namespace {
// Builds a text item whose alias equals its text, so rows can be told apart by name.
TItemRec text(const QString &t)
{
    TItemRec item;
    item.Text = t;
    item.Alias = t;
    return item;
}

// Three text items and one image, the image being the row that must stay unticked and uneditable.
std::vector<TItemRec> fourItems()
{
    std::vector<TItemRec> items {text("one"), text("two"), text("three"), text("four")};
    items[3].Kind = KindImage;
    items[3].Alias = "Image: 2 x 2";
    return items;
}

// Ticks a row by setting its check state directly on the window's list widget item.
void tick(TfrmPTV *ptv, int row)
{
    QListWidgetItem *item = ptv->list()->item(row);
    item->setCheckState(Qt::Checked);
}
} // namespace

TEST(ItemEditor, AliasFollowsASingleLineTextUntilASecondLine)
{
    TfrmItemText editor;
    auto *memo = editor.findChild<QPlainTextEdit *>("memText");
    auto *alias = editor.findChild<QLineEdit *>("edtAlias");
    QTest::keyClicks(memo, "hello");
    EXPECT_EQ(alias->text(), "hello");
    // After Return the text has a second line, and from then on the alias no longer follows the
    // typing.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "world");
    EXPECT_EQ(alias->text(), "hello");
    const TItemRec item = editor.result();
    // The line break typed in the editor comes back as CR LF.
    EXPECT_EQ(item.Text, "hello\r\nworld");
    EXPECT_EQ(item.Alias, "hello");
}

TEST(ItemEditor, SaveRulesForAliasAndExtraText)
{
    TfrmItemText editor;
    auto *memo = editor.findChild<QPlainTextEdit *>("memText");
    auto *alias = editor.findChild<QLineEdit *>("edtAlias");
    auto *action = editor.findChild<QComboBox *>("cboAction");
    auto *count = editor.findChild<QSpinBox *>("edtCount");
    auto *extra = editor.findChild<QLineEdit *>("edtExtra");
    // Leading blank lines and spaces are skipped for the alias, and the further line adds ...,
    // giving abc....
    memo->setPlainText("\n\n  abc\nmore");
    alias->clear();
    EXPECT_EQ(editor.result().Alias, "abc...");
    EXPECT_FALSE(count->isEnabled()) << "no count without an action";
    EXPECT_FALSE(extra->isEnabled());
    // Choosing ExtraText enables both the repeat count and the extra text field.
    action->setCurrentIndex(actionListIndex(ItemAction::ExtraText));
    EXPECT_TRUE(extra->isEnabled());
    EXPECT_TRUE(count->isEnabled());
    EXPECT_EQ(editor.result().Action, ItemAction::None) << "extra text left empty falls back to no action";
    QTest::keyClicks(extra, "tail");
    count->setValue(3);
    const TItemRec item = editor.result();
    EXPECT_EQ(item.Action, ItemAction::ExtraText);
    EXPECT_EQ(item.ExtraText, "tail");
    EXPECT_EQ(item.RepeatCount, 3);
    memo->setPlainText("   ");
    alias->clear();
    // Text made only of spaces gets a count-of-spaces alias.
    EXPECT_EQ(editor.result().Alias, "<3 spaces>");
}

TEST(ItemEditor, PropertiesPageCounts)
{
    TfrmItemText editor;
    // The text holds 8 visible characters and one break; the expected character count of 10
    // matches the break counted as the two characters CR LF. The counts are read on the properties
    // page, tab index 1.
    editor.findChild<QPlainTextEdit *>("memText")->setPlainText("a  b   c\n");
    editor.findChild<QTabWidget *>("pgcItem")->setCurrentIndex(1);
    EXPECT_EQ(editor.findChild<QLabel *>("lblWordCount")->text(), "4") << "3 words and an empty line";
    EXPECT_EQ(editor.findChild<QLabel *>("lblLineCount")->text(), "2");
    EXPECT_EQ(editor.findChild<QLabel *>("lblCharCount")->text(), "10");
}

TEST(MultiEdit, OneChangeReachesEveryTickedItemOnly)
{
    // Editing item 0 of four; when the items window opens only that row is ticked.
    TfrmItemText editor(fourItems(), 0);
    editor.show();
    editor.toggleEditMore();
    TfrmPTV *ptv = editor.itemsWindow();
    ASSERT_NE(ptv, nullptr);
    EXPECT_TRUE(ptv->isVisible());
    // While the window is open the Edit More button offers cancel.
    EXPECT_EQ(editor.findChild<QPushButton *>("btnEditMore")->text(), ">> Cancel");
    EXPECT_EQ(ptv->tickedRows(), QList<int>({0}));
    tick(ptv, 1);
    tick(ptv, 2);
    EXPECT_FALSE(ptv->list()->item(3)->flags() & Qt::ItemIsUserCheckable) << "images cannot be ticked";
    editor.findChild<QComboBox *>("cboAction")->setCurrentIndex(actionListIndex(ItemAction::Tab));
    // Changing the action marks the action field as changed while the text field stays unmarked.
    EXPECT_TRUE(editor.markerShown(TfrmItemText::FieldAction));
    EXPECT_FALSE(editor.markerShown(TfrmItemText::FieldText));
    editor.accept();
    const auto changed = editor.changedItems();
    // Accept reports one entry per ticked row, indices 0 to 2, each with the new action; the image
    // row is absent because it could not be ticked.
    ASSERT_EQ(changed.size(), 3u);
    const char *texts[] = {"one", "two", "three"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(changed[i].first, int(i));
        EXPECT_EQ(changed[i].second.Action, ItemAction::Tab);
        EXPECT_EQ(changed[i].second.Text, texts[i]) << "texts stay as they were";
    }
}

TEST(MultiEdit, CancelDropsPendingChangesAndClickShowsAnItem)
{
    TfrmItemText editor(fourItems(), 1);
    editor.show();
    editor.toggleEditMore();
    TfrmPTV *ptv = editor.itemsWindow();
    // Clicking a row shows that item's text in the editor.
    emit ptv->rowClicked(2);
    EXPECT_EQ(editor.findChild<QPlainTextEdit *>("memText")->toPlainText(), "three");
    // An image item shows a fixed alias and disables the text field.
    emit ptv->rowClicked(3);
    EXPECT_EQ(editor.findChild<QLineEdit *>("edtAlias")->text(), "IMAGE: CANNOT EDIT");
    EXPECT_FALSE(editor.findChild<QPlainTextEdit *>("memText")->isEnabled());
    emit ptv->rowClicked(2);
    editor.findChild<QComboBox *>("cboAction")->setCurrentIndex(actionListIndex(ItemAction::Enter));
    // Cancelling hides the window, restores the button text, ticks the edited item alone and
    // reloads its text, so the Enter action set on row 2 is dropped.
    editor.toggleEditMore(); // ">> Cancel"
    EXPECT_FALSE(ptv->isVisible());
    EXPECT_EQ(editor.findChild<QPushButton *>("btnEditMore")->text(), "<< Edit More");
    EXPECT_EQ(ptv->tickedRows(), QList<int>({1})) << "the edited item alone is ticked again";
    EXPECT_EQ(editor.findChild<QPlainTextEdit *>("memText")->toPlainText(), "two");
    editor.accept();
    const auto changed = editor.changedItems();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].first, 1);
    // Only item 1 comes back, with no action.
    EXPECT_EQ(changed[0].second.Action, ItemAction::None);
}
