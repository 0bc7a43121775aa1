/*
 * Tests the quick list's pure rules without opening a window. SelectionOrder remembers selected
 * rows in the order they were picked, and the key tables map keys and modifiers to commands for
 * the list and the preview. ListPlacement computes anchors, rectangles and widths from given
 * geometry and a screen. hotkeyKey and hotkeyBinding turn hotkey names and settings into Qt keys
 * and modifiers.
 */
#include "clipsheaf/model/clip_settings.h"
#include "clipsheaf/model/hotkey_names.h"
#include "clipsheaf/quicklist/hotkey_binding.h"
#include "clipsheaf/quicklist/list_placement.h"
#include "clipsheaf/quicklist/quick_list_commands.h"
#include "clipsheaf/quicklist/selection_order.h"

#include <gtest/gtest.h>

#include <set>

using namespace clipsheaf;

namespace {

// Applies a selection to the order as the list would after a click or key.
void select(SelectionOrder &order, int rows, int focused, std::set<int> selected)
{
    // update receives the row count, the focused row and a predicate telling which rows are
    // selected now; a set stands in for the list's selection state.
    order.update(rows, focused, [&](int row) { return selected.count(row) > 0; });
}

} // namespace

TEST(SelectionOrder, KeepsTheOrderOfPicking)
{
    SelectionOrder order;
    // Rows 3, 1 and 2 are picked one at a time, so the order follows the clicks rather than the
    // row numbers.
    select(order, 5, 3, {3});
    select(order, 5, 1, {3, 1});
    select(order, 5, 2, {3, 1, 2});
    EXPECT_EQ(order.rows(), (std::vector<int> {3, 1, 2}));
    // Unselecting drops a row; selecting it again puts it last.
    select(order, 5, 1, {3, 2});
    EXPECT_EQ(order.rows(), (std::vector<int> {3, 2}));
    select(order, 5, 1, {3, 2, 1});
    EXPECT_EQ(order.rows(), (std::vector<int> {3, 2, 1}));
}

TEST(SelectionOrder, RangeSelectedAtOnceEndsWithTheFocusedRow)
{
    // Shift+Up from row 4 to row 1: rows 1..4 become selected together; the
    // others come in from the top, then from the bottom, the focused row last.
    SelectionOrder order;
    select(order, 6, 4, {4});
    select(order, 6, 1, {1, 2, 3, 4});
    EXPECT_EQ(order.rows(), (std::vector<int> {4, 3, 2, 1}));

    SelectionOrder fresh;
    // A fresh order has nothing remembered, so all three selected rows arrive at once and fall
    // under the rule above.
    select(fresh, 6, 2, {0, 2, 5});
    EXPECT_EQ(fresh.rows(), (std::vector<int> {0, 5, 2}));
}

TEST(QuickListCommands, KeysOfTheList)
{
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        QuickListCommand command;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, QuickListCommand::Paste},
        {Qt::Key_Enter, Qt::KeypadModifier, QuickListCommand::Paste},
        {Qt::Key_Escape, Qt::NoModifier, QuickListCommand::Close},
        {Qt::Key_Delete, Qt::NoModifier, QuickListCommand::Delete},
        {Qt::Key_X, Qt::ControlModifier, QuickListCommand::CloseQuietly},
        {Qt::Key_M, Qt::ControlModifier, QuickListCommand::Move},
        {Qt::Key_D, Qt::ControlModifier, QuickListCommand::Disable},
        {Qt::Key_C, Qt::ControlModifier, QuickListCommand::Configuration},
        {Qt::Key_E, Qt::ControlModifier, QuickListCommand::Edit},
        {Qt::Key_P, Qt::ControlModifier, QuickListCommand::Preview},
        {Qt::Key_T, Qt::ControlModifier, QuickListCommand::Tooltips},
        {Qt::Key_G, Qt::ControlModifier, QuickListCommand::GlobalMethod},
        // Left to the list: letters, arrows, and chords it does not own.
        {Qt::Key_A, Qt::NoModifier, QuickListCommand::None},
        {Qt::Key_Down, Qt::ShiftModifier, QuickListCommand::None},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, QuickListCommand::None},
        {Qt::Key_Delete, Qt::ShiftModifier, QuickListCommand::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(quickListCommandForKey(c.key, c.mods), c.command) << c.key << " " << c.mods.toInt();

    // The third argument records whether another key went with Alt. Only a bare Alt release, with
    // no modifiers and no other key, switches the category.
    EXPECT_TRUE(isCategoryKeyRelease(Qt::Key_Alt, Qt::NoModifier, false));
    EXPECT_FALSE(isCategoryKeyRelease(Qt::Key_Alt, Qt::NoModifier, true)); // Alt+something
    EXPECT_FALSE(isCategoryKeyRelease(Qt::Key_Alt, Qt::ControlModifier, false));

    // In the preview, Ctrl+E maps to Configuration, while the list's own table gives Ctrl+E as
    // Edit.
    EXPECT_EQ(previewCommandForKey(Qt::Key_E, Qt::ControlModifier), QuickListCommand::Configuration);
    EXPECT_EQ(previewCommandForKey(Qt::Key_P, Qt::ControlModifier), QuickListCommand::Preview);
    EXPECT_EQ(previewCommandForKey(Qt::Key_Delete, Qt::NoModifier), QuickListCommand::None);
}

TEST(ListPlacement, UnderTheCaretOrThePointer)
{
    const QRect screen(0, 0, 1280, 1024);
    // The caret rectangle (100, 200, 2, 16) anchors at its bottom-left: 200 + 16 = 216.
    EXPECT_EQ(ListPlacement::anchor(QRect(100, 200, 2, 16), {5, 5}, screen), QPoint(100, 216));
    // No caret, or one reported far off the screen: the pointer.
    EXPECT_EQ(ListPlacement::anchor(std::nullopt, {5, 6}, screen), QPoint(5, 6));
    EXPECT_EQ(ListPlacement::anchor(QRect(-2147483, -2147483, 1, 1), {5, 6}, screen), QPoint(5, 6));
    // A caret 26 pixels past the right edge falls back to the pointer, while one 20 pixels past is
    // still used, anchoring at (1300, 10 + 16).
    EXPECT_EQ(ListPlacement::anchor(QRect(1280 + 26, 10, 2, 16), {5, 6}, screen), QPoint(5, 6));
    EXPECT_EQ(ListPlacement::anchor(QRect(1280 + 20, 10, 2, 16), {5, 6}, screen), QPoint(1300, 26));
}

TEST(ListPlacement, KeptOnTheScreen)
{
    const QRect screen(0, 0, 1280, 1024);
    // A list crossing the bottom-right is pulled back: 1280 - 250 = 1030 and 1024 - 120 = 904. A
    // list fully on screen stays put, and negative coordinates clamp to 0.
    EXPECT_EQ(ListPlacement::keepOnScreen(QRect(1200, 1000, 250, 120), screen), QRect(1030, 904, 250, 120));
    EXPECT_EQ(ListPlacement::keepOnScreen(QRect(10, 20, 250, 120), screen), QRect(10, 20, 250, 120));
    EXPECT_EQ(ListPlacement::keepOnScreen(QRect(-30, -5, 250, 120), screen), QRect(0, 0, 250, 120));

    // The preview goes right of the list at 100 + 250 = 350. Where 900 + 250 + 200 would pass
    // 1280, it goes to the left at 900 - 200 = 700.
    EXPECT_EQ(ListPlacement::previewLeft(QRect(100, 0, 250, 100), 200, screen), 350);
    EXPECT_EQ(ListPlacement::previewLeft(QRect(900, 0, 250, 100), 200, screen), 700);

    // The tooltip sits 15 pixels right of and below the point. Near the right edge it is clamped
    // to 1280 - 80 = 1200. Near the bottom it goes above the point, at 1000 - 15 - 20 = 965.
    EXPECT_EQ(ListPlacement::tooltipPosition({100, 100}, {80, 20}, screen), QPoint(115, 115));
    EXPECT_EQ(ListPlacement::tooltipPosition({1250, 100}, {80, 20}, screen), QPoint(1200, 115));
    EXPECT_EQ(ListPlacement::tooltipPosition({100, 1000}, {80, 20}, screen), QPoint(115, 965));
    // The expected 265 equals 1280 - 1000 - 15.
    EXPECT_EQ(ListPlacement::tooltipWrapWidth({1000, 0}, screen), 265);
}

TEST(HotkeyBinding, EveryKeyOfTheListHasAKey)
{
    // Every hotkey name must map to a real Qt key; a failure prints the name.
    for (int i = 0; i < hotkeyNames().size(); ++i)
        EXPECT_NE(hotkeyKey(i).key, Qt::Key_unknown) << hotkeyNames()[i].toStdString();
    const auto at = [](const char *name) { return hotkeyKey(int(hotkeyNames().indexOf(QLatin1String(name)))); };
    EXPECT_EQ(at("V").key, Qt::Key_V);
    EXPECT_EQ(at("7").key, Qt::Key_7);
    EXPECT_FALSE(at("7").keypad);
    // The number-row digit and its keypad twin share Qt::Key_7 and differ only in the keypad flag.
    EXPECT_EQ(at("Num 7").key, Qt::Key_7);
    EXPECT_TRUE(at("Num 7").keypad);
    EXPECT_EQ(at("F24").key, Qt::Key_F24);
    EXPECT_EQ(at("Num /").key, Qt::Key_Slash);
    // An index with no name behind it yields Key_unknown.
    EXPECT_EQ(hotkeyKey(95).key, Qt::Key_unknown);

    ClipSettings s;
    s.ctrl = true;
    s.win = true;
    // These settings give the key V, and the ctrl and win flags map to the Control and Meta
    // modifiers.
    const HotkeyBinding b = hotkeyBinding(s);
    EXPECT_EQ(b.key, Qt::Key_V);
    EXPECT_EQ(b.modifiers, Qt::ControlModifier | Qt::MetaModifier);
}
