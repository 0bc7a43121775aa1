/*
 * Pastes the picked items into the window read when the hot key fired. run hides the quick list,
 * raises and focuses the target, and grabs Escape so that stop can clear m_continue. For each item
 * it puts the item on the clipboard, pastes it by Ctrl-V, by typing or by insertion, and then
 * performs the item's action. m_continue is checked between items and inside the typing and
 * key-repeat loops, so Escape ends the run at the next check. A Finally guard releases Escape and
 * closes the quick list on every way out of run, early returns included.
 */
#include "clipsheaf/paste/paste_run.h"

#include "clipsheaf/capture/clipboard_text.h"

namespace clipsheaf {

using platform::DesktopInput;

namespace {
// Runs a clean-up when the scope ends, also by an exception.
template <typename F> class Finally {
public:
    explicit Finally(F f) : m_f(std::move(f)) { }
    // Copying is deleted so that only one object runs the clean-up; a copy would run it a second
    // time.
    Finally(const Finally &) = delete;
    Finally &operator=(const Finally &) = delete;
    ~Finally() { m_f(); }

private:
    F m_f;
};

// Only actionAfterPaste calls this, and only for Tab, Enter and Space, so the default branch
// stands for Space; any other action would also give Space.
Qt::Key keyOfAction(ItemAction action)
{
    switch (action) {
    case ItemAction::Tab:
        return Qt::Key_Tab;
    case ItemAction::Enter:
        return Qt::Key_Return;
    default:
        return Qt::Key_Space;
    }
}
} // namespace

PasteRun::PasteRun(DesktopInput &input, PasteRunHost &host) : m_input(input), m_host(host) { }

// The focused control wins, and the active window is used when focusedWindow gives 0. With no
// combo selection the saved one is a default TextSelection, and pasteText restores a saved
// selection only when its start is 0 or more.
PasteTarget PasteRun::targetNow(DesktopInput &input)
{
    PasteTarget target;
    target.window = input.focusedWindow();
    if (!target.window)
        target.window = input.activeWindow();
    target.savedSelection = input.comboSelection().value_or(DesktopInput::TextSelection {});
    return target;
}

void PasteRun::bringForward(DesktopInput::WindowId target)
{
    // A zero window has no top level, so nothing is raised and nothing waits.
    const DesktopInput::WindowId top = target ? m_input.topLevelOf(target) : 0;
    if (!top)
        return;
    m_input.forceToForeground(top);
    // When the first forceToForeground leaves another window active, it is tried once more,
    // followed by a 50 ms pause.
    if (m_input.activeWindow() != top) {
        m_input.forceToForeground(top);
        m_host.wait(kSecondForegroundWait);
    }
}

void PasteRun::run(const std::vector<const TItemRec *> &items, PasteTarget target, const PasteOptions &options)
{
    // Whatever ends the run, Escape is let go and the quick list closes.
    bool escapeHeld = false;
    // The guard captures escapeHeld by reference, so it sees the value grabEscape sets later. It
    // is built before any return, so every exit releases Escape and closes the list.
    const Finally end([&] {
        if (escapeHeld)
            m_input.releaseEscape();
        m_host.closeQuickList();
    });

    // The list is hidden first, and the target is raised and focused before any key is sent.
    m_host.hideQuickList();
    bringForward(target.window);
    if (target.window)
        m_input.focus(target.window);
    // Resetting the flag keeps a stop from an earlier run from ending this one.
    m_continue = true;
    // Without Escape (another program holds it) the run still takes place.
    escapeHeld = m_input.grabEscape([this] { stop(); });

    for (size_t i = 0; i < items.size(); ++i) {
        if (!m_continue)
            return;
        const TItemRec &item = *items[i];
        const bool first = i == 0;
        // The 200 ms pause comes between items only, never before the first.
        if (!first)
            m_host.wait(kBetweenItemsWait);
        // An image is put on the clipboard even when showbmp is off; it gets no after-paste
        // action. It does not depend on options.paste, so images before the first text item are
        // still handled.
        if (item.isImage()) {
            m_host.putImageOnClipboard(item.Picture);
            if (options.showbmp)
                m_input.pressKey(Qt::Key_V, Qt::ControlModifier);
            continue;
        }
        m_host.putTextOnClipboard(textForClipboard(item.Text));
        // With paste off the run ends at the first text item, leaving that text on the clipboard.
        if (!options.paste)
            return; // only the first pick goes to the clipboard
        // The global setting overrides each item's own method; with global on, every text uses
        // gpaste.
        const int method = options.global ? options.gpaste : item.PasteMethod;
        // pasteText returns m_continue, so an Escape during the paste skips the action and every
        // later item.
        if (!pasteText(item, method, first, target))
            return;
        actionAfterPaste(item, target);
    }
}

bool PasteRun::pasteText(const TItemRec &item, int method, bool first, PasteTarget &target)
{
    m_host.wait(kBeforePasteWait);
    // Only the first item restores the saved combo selection; later items go where the previous
    // paste left the caret.
    if (first && target.savedSelection.start >= 0)
        m_input.setSelection(target.savedSelection);
    // A method number that is neither keystrokes nor insert falls to Ctrl-V.
    switch (method) {
    case PasteKeystrokes:
        typeText(target.window, item.Text);
        break;
    case PasteInsert:
        // Where the target exposes no editable text the text is typed.
        if (!m_input.insertText(textForClipboard(item.Text)))
            typeText(target.window, item.Text);
        break;
    default:
        m_input.pressKey(Qt::Key_V, Qt::ControlModifier);
        break;
    }
    m_host.wait(kAfterPasteWait);
    m_input.finishTyping();
    return m_continue;
}

void PasteRun::actionAfterPaste(const TItemRec &item, PasteTarget &target)
{
    // run's target is passed down by reference, so a focus change recorded here also holds for the
    // items that follow.
    switch (item.Action) {
    case ItemAction::Tab:
    case ItemAction::Enter:
    case ItemAction::Space:
        for (int n = 0; n < item.RepeatCount && m_continue; ++n) {
            m_host.wait(kAroundKeyWait);
            m_input.focus(target.window);
            m_input.pressKey(keyOfAction(item.Action));
            m_host.wait(kAroundKeyWait);
            // If the key moved the focus to another control, the later repeats and items go to
            // that control.
            if (const DesktopInput::WindowId now = m_input.focusedWindow())
                target.window = now;
        }
        break;
    case ItemAction::JumpNext:
        // A repeat count of zero or less skips the 200 ms wait as well. The jump loop does not
        // check m_continue.
        if (item.RepeatCount <= 0)
            break;
        m_host.wait(kBeforeJumpWait);
        for (int n = 0; n < item.RepeatCount; ++n)
            m_input.focusNextControl();
        if (const DesktopInput::WindowId now = m_input.focusedWindow())
            target.window = now;
        m_input.focus(target.window);
        break;
    case ItemAction::ExtraText:
        // The extra text is typed RepeatCount times, and the loop stops once Escape clears
        // m_continue.
        for (int n = 0; n < item.RepeatCount && m_continue; ++n)
            typeText(target.window, item.ExtraText);
        m_input.finishTyping();
        break;
    case ItemAction::None:
    default: // also a stored number no action has
        break;
    }
}

void PasteRun::typeText(DesktopInput::WindowId target, const QString &text)
{
    // Caps Lock would turn the case of every letter typed.
    const bool caps = m_input.capsLockOn();
    if (caps)
        m_input.pressKey(Qt::Key_CapsLock);
    const Finally restoreCaps([&] {
        if (caps)
            m_input.pressKey(Qt::Key_CapsLock);
    });
    // The target is raised again before each text, because an earlier key may have moved the
    // foreground.
    bringForward(target);
    for (const char32_t c : text.toUcs4()) {
        if (!m_continue)
            break;
        // Every code point waits 1 ms, an LF too, and the LF is then skipped. Every other code
        // point, CR included, goes to typeCharacter.
        m_host.wait(kPerCharacterWait);
        if (c == U'\n')
            continue;
        m_input.typeCharacter(c);
    }
}

} // namespace clipsheaf
