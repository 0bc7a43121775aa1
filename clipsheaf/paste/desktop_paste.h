#pragma once

#include "clipsheaf/model/clip_settings.h"
#include "clipsheaf/paste/paste_run.h"

#include <functional>
#include <memory>

namespace clipsheaf {

class ClipboardWatcher;

// The paste run on this desktop: the X11 input, the program's clipboard
// writes (not captured back) and waits that keep the program responsive.
// The quick list reads the target when the hot key fires and hands its picks
// here in pick order.
class DesktopPaste : public PasteRunHost {
public:
    DesktopPaste(ClipboardWatcher &clipboard, const ClipSettings &settings,
                 std::unique_ptr<platform::DesktopInput> input = nullptr);
    ~DesktopPaste() override;

    platform::DesktopInput &input() { return *m_input; }
    PasteTarget targetNow() { return PasteRun::targetNow(*m_input); }
    void pasteItems(const std::vector<const TItemRec *> &items, const PasteTarget &target);

    // The quick list's part around a run.
    std::function<void()> onHideQuickList;
    std::function<void()> onCloseQuickList;

    void putTextOnClipboard(const QString &text) override;
    void putImageOnClipboard(const QImage &picture) override;
    void wait(int milliseconds) override;
    void hideQuickList() override;
    void closeQuickList() override;

private:
    ClipboardWatcher &m_clipboard;
    const ClipSettings &m_settings;
    std::unique_ptr<platform::DesktopInput> m_input;
};

} // namespace clipsheaf
