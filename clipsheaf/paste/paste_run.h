#pragma once

#include "clipsheaf/model/item_rec.h"
#include "platform/core/desktop_input.h"

#include <QImage>
#include <QString>

#include <vector>

namespace clipsheaf {

// Where a paste goes: the control that had the focus when the hot key was
// pressed, and the selection of a combo box's text saved then.
struct PasteTarget {
    platform::DesktopInput::WindowId window = 0;
    platform::DesktopInput::TextSelection savedSelection;
};

// The settings a run follows ("paste", "showbmp", "global", "gpaste").
struct PasteOptions {
    bool paste = true;
    bool showbmp = true;
    bool global = false;
    int gpaste = PasteCtrlV;
};

// What the run needs from the program around it.
class PasteRunHost {
public:
    virtual ~PasteRunHost() = default;
    // Clipboard writes the program must not capture back.
    virtual void putTextOnClipboard(const QString &text) = 0;
    virtual void putImageOnClipboard(const QImage &picture) = 0;
    // A pause that lets the program's messages (Escape, repaints) in.
    virtual void wait(int milliseconds) = 0;
    // The quick list hides at the start and closes at the end of a run.
    virtual void hideQuickList() { }
    virtual void closeQuickList() { }
};

// Pastes picked items, in pick order, into the paste target: through the
// clipboard and Ctrl-V, as typed keystrokes, or inserted at the caret; with
// the action after each text item; Escape stops the run; Caps Lock is as it
// was afterwards. Texts travel only as keystrokes or text, never through a
// shell.
class PasteRun {
public:
    PasteRun(platform::DesktopInput &input, PasteRunHost &host);

    // Reads the paste target when the hot key is pressed.
    static PasteTarget targetNow(platform::DesktopInput &input);

    void run(const std::vector<const TItemRec *> &items, PasteTarget target, const PasteOptions &options);

    // Types a text into the target ("Enter keystrokes"): CR types Enter, LF
    // is skipped; stops early when the run is stopped.
    void typeText(platform::DesktopInput::WindowId target, const QString &text);

    // Escape: the run ends at its next check.
    void stop() { m_continue = false; }
    bool continuing() const { return m_continue; }

    // The pauses that give the target time to handle synthetic input.
    static constexpr int kPerCharacterWait = 1;
    static constexpr int kBetweenItemsWait = 200;
    static constexpr int kBeforePasteWait = 100;
    static constexpr int kAfterPasteWait = 75;
    static constexpr int kAroundKeyWait = 100;
    static constexpr int kBeforeJumpWait = 200;
    static constexpr int kSecondForegroundWait = 50;

private:
    void bringForward(platform::DesktopInput::WindowId target);
    bool pasteText(const TItemRec &item, int method, bool first, PasteTarget &target);
    void actionAfterPaste(const TItemRec &item, PasteTarget &target);

    platform::DesktopInput &m_input;
    PasteRunHost &m_host;
    bool m_continue = true;
};

} // namespace clipsheaf
