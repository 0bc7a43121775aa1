// The configuration window's side of the pop-up quick list: the hot key, the
// list's opening and closing, the paste of its picked items, and the image
// editor.
#include "clipsheaf/quicklist/hotkey_binding.h"
#include "clipsheaf/quicklist/list_placement.h"
#include "clipsheaf/ui/clip_message.h"
#include "clipsheaf/ui/config_tree_model.h"
#include "clipsheaf/ui/frm_bmp_view.h"
#include "clipsheaf/ui/frm_config.h"
#include "clipsheaf/ui/frm_lb.h"
#include "clipsheaf/ui/frm_preview.h"
#include "platform/x11/caret_locator.h"
#include "platform/x11/global_hot_key.h"
#include "platform/x11/synthetic_input.h"
#include "platform/x11/window_focus.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <X11/Xlib.h>

namespace clipsheaf {

namespace {

// A paste target may be gone by the time the list is done with: the window
// calls on it then fail without ending the program.
class IgnoreXErrors {
public:
    IgnoreXErrors() : m_previous(XSetErrorHandler(&ignore)) {}
    ~IgnoreXErrors()
    {
        platform::SyntheticInput::sync();
        XSetErrorHandler(m_previous);
    }
    IgnoreXErrors(const IgnoreXErrors &) = delete;
    IgnoreXErrors &operator=(const IgnoreXErrors &) = delete;

private:
    static int ignore(Display *, XErrorEvent *) { return 0; }
    XErrorHandler m_previous;
};

// Lets the program's messages through while the other program catches up
// with what was sent to it.
void waitProcessing(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::msleep(1);
    }
}

// Texts keep CR LF inside the program; other programs here expect LF.
QString forClipboard(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

} // namespace

Tfrmlb *TfrmConfig::quickList() const
{
    return m_quickListWindow;
}

void TfrmConfig::updateHotKey(bool reportFailure)
{
    if (!m_hotKey) {
        m_hotKey = new platform::GlobalHotKey(this);
        connect(m_hotKey, &platform::GlobalHotKey::activated, this, &TfrmConfig::hotKeyPressed);
    }
    if (!m_settings.lba || m_quickListWindow) {
        m_hotKey->deactivate();
        return;
    }
    const HotkeyBinding binding = hotkeyBinding(m_settings);
    if (m_hotKey->isActive() && m_hotKey->key() == binding.key && m_hotKey->modifiers() == binding.modifiers)
        return;
    m_hotKey->deactivate();
    m_hotKey->setShortcut(binding.key, binding.modifiers, binding.keypad);
    if (m_hotKey->activate() || !reportFailure)
        return;
    ClipMessage::error(nullptr, QStringLiteral("Error!"),
        QStringLiteral("The current hotkey is already registered by another program on your system!  You won't be "
                       "able to use this program until you change the current hotkey:\r\n\r\n*Double click the tray "
                       "icon (bottom right corner of the screen).\r\n*Click the Pop-up List Options icon.\r\n*Set a "
                       "different hotkey from the Pop-up List tab and click OK."));
}

void TfrmConfig::releaseHotKey()
{
    if (m_hotKey)
        m_hotKey->deactivate();
}

void TfrmConfig::hotKeyPressed()
{
    if (m_quickListWindow || !m_settings.lba)
        return;
    // Where the user was typing, read before any window of ours moves.
    m_pasteTarget = platform::WindowFocus::focusedWindow();
    // The configuration window itself is no place to paste into, and giving
    // it the focus back would restore it.
    if (m_pasteTarget && platform::WindowFocus::topLevelOf(m_pasteTarget) == winId())
        m_pasteTarget = 0;
    const std::optional<QRect> caret = platform::CaretLocator::caretRect();
    const QPoint pointer = QCursor::pos();
    if (!m_minimised)
        minimiseProgram();
    const QScreen *screen = QGuiApplication::screenAt(caret ? caret->topLeft() : pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPoint anchor = ListPlacement::anchor(caret, pointer, screen ? screen->geometry() : QRect());

    m_hotKey->deactivate();
    auto *popup = new Tfrmlb(*this);
    m_quickListWindow = popup;
    connect(popup, &Tfrmlb::pasteRequested, this, &TfrmConfig::pasteFromQuickList);
    connect(popup, &Tfrmlb::closed, this, &TfrmConfig::quickListClosed);
    popup->popUp(anchor);
}

void TfrmConfig::quickListClosed(bool focusBack)
{
    m_quickListWindow = nullptr;
    if (focusBack && m_pasteTarget) {
        const IgnoreXErrors guard;
        platform::WindowFocus::activate(platform::WindowFocus::topLevelOf(m_pasteTarget));
        platform::WindowFocus::setFocus(m_pasteTarget);
    }
    if (m_minimised)
        updateHotKey(false);
}

// The delivery of picked items: each on the clipboard in turn and pasted into
// the program the list was called over with Ctrl-V.
void TfrmConfig::pasteFromQuickList(const std::vector<int> &rows)
{
    Tfrmlb *popup = m_quickListWindow;
    if (!popup)
        return;
    popup->setCloseOnDeactivate(false);
    if (popup->preview())
        popup->preview()->hide();
    popup->hide();
    if (m_pasteTarget) {
        const IgnoreXErrors guard;
        const auto top = platform::WindowFocus::topLevelOf(m_pasteTarget);
        platform::WindowFocus::activate(top);
        if (platform::WindowFocus::activeWindow() != top) {
            platform::WindowFocus::activate(top);
            waitProcessing(50);
        }
        platform::WindowFocus::setFocus(m_pasteTarget);
    }
    // Items copied now, so that nothing the waits let in can change them.
    std::vector<TItemRec> items;
    const auto &entries = m_list.currentList();
    for (int row : rows)
        if (row >= 0 && row < int(entries.size()))
            items.push_back(*entries[size_t(row)].item);
    for (size_t i = 0; i < items.size(); ++i) {
        const TItemRec &item = items[i];
        if (i > 0)
            waitProcessing(200);
        if (item.isImage()) {
            QApplication::clipboard()->setImage(item.Picture);
            if (m_settings.showbmp)
                platform::SyntheticInput::pressKey(Qt::Key_V, Qt::ControlModifier);
            continue;
        }
        QApplication::clipboard()->setText(forClipboard(item.Text));
        if (!m_settings.paste)
            break;
        waitProcessing(100);
        platform::SyntheticInput::pressKey(Qt::Key_V, Qt::ControlModifier);
        waitProcessing(75);
    }
    if (m_quickListWindow)
        m_quickListWindow->closeList(false);
}

void TfrmConfig::editImageItem(int category, int row)
{
    TfrmBmpView viewer(m_list.item(category, row), this);
    viewer.onHelp = [this] { openHelp(QStringLiteral("ImageEditor")); };
    connect(&viewer, &TfrmBmpView::itemSaved, this, [this, category, row](const TItemRec &saved) {
        m_model->replaceItem(category, row, saved);
        m_list.markEdited();
        selectNode({category, row});
    });
    viewer.exec();
}

} // namespace clipsheaf
