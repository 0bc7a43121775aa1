/*
 * Ties the paste run to the desktop. pasteItems copies four paste settings into PasteOptions and
 * runs a PasteRun on the desktop input, passing this object along with it. The other methods put
 * text or pictures on the clipboard through the watcher, wait while events keep flowing, and hand
 * hiding or closing the quick list to optional callbacks.
 */
#include "clipsheaf/paste/desktop_paste.h"

#include "clipsheaf/capture/clipboard_watcher.h"
#include "platform/x11/x11_desktop_input.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace clipsheaf {

DesktopPaste::DesktopPaste(ClipboardWatcher &clipboard, const ClipSettings &settings,
                           std::unique_ptr<platform::DesktopInput> input) :
    m_clipboard(clipboard),
    m_settings(settings), m_input(input ? std::move(input) : std::make_unique<platform::X11DesktopInput>())
{
}

DesktopPaste::~DesktopPaste() = default;

void DesktopPaste::pasteItems(const std::vector<const TItemRec *> &items, const PasteTarget &target)
{
    PasteOptions options;
    options.paste = m_settings.paste;
    options.showbmp = m_settings.showbmp;
    options.global = m_settings.global;
    options.gpaste = m_settings.gpaste;
    PasteRun run(*m_input, *this);
    run.run(items, target, options);
}

void DesktopPaste::putTextOnClipboard(const QString &text)
{
    m_clipboard.putText(text);
}

void DesktopPaste::putImageOnClipboard(const QImage &picture)
{
    m_clipboard.putImage(picture);
}

// Waits at least the given time, handling events between 1 ms sleeps; zero or a negative time
// still makes one pass.
void DesktopPaste::wait(int milliseconds)
{
    // Messages keep flowing (Escape, repaints) while the target catches up.
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    } while (timer.elapsed() < milliseconds);
}

void DesktopPaste::hideQuickList()
{
    // Does nothing when no callback is set.
    if (onHideQuickList)
        onHideQuickList();
}

void DesktopPaste::closeQuickList()
{
    if (onCloseQuickList)
        onCloseQuickList();
}

} // namespace clipsheaf
