/*
 * Holds the tip-of-the-day texts in a fixed table and hands them out by index. count reports the
 * table size. text decodes one entry as UTF-8 and falls back to the first tip for a bad index.
 * next steps forward with wrap-around and also sends a bad index to the first tip. A caller can
 * therefore pass any int without checking it first.
 */
#include "clipsheaf/ui/tips.h"

#include <array>

namespace clipsheaf::Tips {

namespace {
// Each element is one tip: adjacent string literals join into a single string, and the comments
// inside the table only group the tips by topic. The declared size must equal the number of
// strings. It holds 35 now, so count() returns 35 and the valid indices run from 0 to 34. A new
// tip needs the size raised with it.
constexpr std::array<const char *, 35> kTips {
    // What capture does.
    "Whatever you copy or cut in any program becomes a new item of the current category, "
    "without anything for you to do.  Texts, lists of copied files and pictures are all kept.",
    // What the pop-up list does.
    "Press the hot key (Ctrl+V unless you chose another) in any program and a small list of the "
    "current category's items pops up under the text cursor.  Pick one and it is pasted there.",
    // Example page.
    "The Example Page shows what Clipsheaf can do on a page made for trying it out.  Open it from "
    "the tray icon's menu: \"Help\", then \"Example Page\".",
    // Quick list keyboard commands.
    "While the pop-up list shows, Alt switches between categories, Esc closes the list and Del "
    "removes the selected items.  \"Keyboard Shortcuts\" in the tray icon's Help menu lists them all.",
    "Ctrl-E in the pop-up list edits the selected item; Ctrl-C brings up this Configuration window.",
    "Ctrl-P in the pop-up list shows or hides the preview window beside it; Ctrl-T does the same "
    "for the tooltip window over the list.",
    "Ctrl-D in the pop-up list switches the quick list off until you tick \"Quick List Active\" in "
    "the tray icon's menu again.",
    "Ctrl-M in the pop-up list lets you move the list window where you want it.",
    // Options pages.
    "The four icons at the left of the Configuration window open the option pages: list setup, "
    "pop-up list, clipboard and general options.",
    "The Pop-up List Options page sets the hot key, what happens when you pick an item and the "
    "size of the list.",
    "The Clipboard Options page decides which copied texts and pictures are kept and in which "
    "category they land.",
    "The General Options page holds start-up, saving, sounds, dialogs and the look of the tray "
    "icon's menu.",
    // Sounds.
    "Clipsheaf can play a sound file or just beep whenever it takes an item from the clipboard: "
    "see the Miscellaneous tab of the General Options.",
    // Actions after paste.
    "A text item can press Tab, Enter or the spacebar after it was pasted, as many times as you "
    "like.  Handy for filling in forms field after field.",
    "\"Specify extra text\" as the action after paste types a second text of your choice right "
    "after the item.",
    // Blank items.
    "An item may be empty or hold only blanks: it is listed as <blank> or as the number of blanks "
    "it holds, so you can still tell it apart.",
    // Pasting off.
    "Untick \"Paste text upon text item selection\" and picking an item only puts it on the "
    "clipboard, leaving the pasting to you.",
    // Global method.
    "The global pasting method overrides the method of every single item.  Switch it on from the "
    "Pop-up List Options page or from the tray icon's menu.",
    "\"Simulate Ctrl-V\" suits most programs.  \"Enter keystrokes\" types the text instead, for "
    "programs that refuse a paste.",
    "\"Insert at cursor\" puts the text straight into the field that has the cursor, where the "
    "program allows it.",
    // Copy Item submenu.
    "The tray icon's \"Copy Item\" menu puts any item of the current category on the clipboard "
    "without pasting it anywhere.",
    "You decide how many items the \"Copy Item\" menu shows on the Icon Menu tab of the General "
    "Options.",
    // Group lists.
    "A group list is a whole set of categories kept in one data file.  Keep as many as you like "
    "and switch between them with \"Open existing group list\".",
    "\"New group list\" starts an empty data file; the one you were using stays as it was.",
    "\"Save group list\" keeps the current categories under a new file name, for a backup or a "
    "second set.",
    // Auto-save.
    "Auto-save keeps your items safe: every few minutes, whenever the Configuration window opens, "
    "or only on exit.  See the Saving Data tab.",
    "Clipsheaf makes a backup copy of the data file after each good load, so a damaged file can "
    "be brought back.",
    // Category limits.
    "A category can keep a limited number of items: the oldest goes as a new one comes in.  Edit "
    "the category to set its limit.",
    "A locked category that reached its limit takes no new items at all, so what you collected "
    "there stays as it is.",
    "The current category is the one whose items the pop-up list shows.  Choose it in the "
    "\"Current category\" box or from the tray icon's menu.",
    // Drag and drop.
    "Drag items in the category tree to order them or to move them to another category; drag a "
    "category to move it with all its items.",
    "Double click an item in the tree to edit it, or press Delete to remove it.",
    "\"Quick Add\" types in up to eight items at once, each with its own action after paste.",
    // Start with Windows.
    "Tick \"Start program on Windows startup\" and Clipsheaf is ready in the tray every time you "
    "log in.",
    // Icon menu.
    "The tray icon's menu can show a blue bar at its left and raised or lowered selections: see "
    "the Icon Menu tab of the General Options.",
};
} // namespace

// Callers clamp their stored index against this, as TfrmTotd does with its starting tip.
int count()
{
    return int(kTips.size());
}

QString text(int index)
{
    // An out-of-range index reads tip 0, so text(35) and text(-1) both return the first tip.
    if (index < 0 || index >= count())
        index = 0;
    // The table holds plain byte strings that are decoded as UTF-8 on each call, so a tip with
    // non-ASCII characters must be stored as UTF-8 to show correctly.
    return QString::fromUtf8(kTips[size_t(index)]);
}

int next(int index)
{
    // With 35 tips, next(3) is 4, next(34) is 0 because 35 reaches count(), and next(-5) is 0. The
    // result is always a valid index from 0 to count() - 1.
    return index + 1 >= count() || index < 0 ? 0 : index + 1;
}

} // namespace clipsheaf::Tips
