// The configuration window's side of the pop-up quick list: the hot key, the
// list's opening and closing, the paste of its picked items, and the image
// editor.
#include "clipsheaf/capture/clipboard_watcher.h"
#include "clipsheaf/paste/desktop_paste.h"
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

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace clipsheaf {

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
    ClipMessage::error(
        nullptr, QStringLiteral("Error!"),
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
    m_pasteTarget = m_paste->targetNow();
    // The configuration window itself is no place to paste into, and giving
    // it the focus back would restore it.
    if (m_pasteTarget.window && m_paste->input().topLevelOf(m_pasteTarget.window) == winId())
        m_pasteTarget = {};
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
    if (focusBack && m_pasteTarget.window) {
        platform::DesktopInput &input = m_paste->input();
        input.forceToForeground(input.topLevelOf(m_pasteTarget.window));
        input.focus(m_pasteTarget.window);
    }
    if (m_minimised)
        updateHotKey(false);
}

// The picked items go through the paste run, which hides the list first and
// closes it at the end, also when Escape stops it.
void TfrmConfig::pasteFromQuickList(const std::vector<int> &rows)
{
    Tfrmlb *popup = m_quickListWindow;
    if (!popup)
        return;
    popup->setCloseOnDeactivate(false);
    // Items copied now, so that nothing the run's waits let in can change them.
    std::vector<TItemRec> items;
    const auto &entries = m_list.currentList();
    for (int row : rows)
        if (row >= 0 && row < static_cast<int>(entries.size()))
            items.push_back(*entries[static_cast<size_t>(row)].item);
    std::vector<const TItemRec *> picked;
    picked.reserve(items.size());
    for (const TItemRec &item : items)
        picked.push_back(&item);

    m_paste->onHideQuickList = [this] {
        if (!m_quickListWindow)
            return;
        if (m_quickListWindow->preview())
            m_quickListWindow->preview()->hide();
        m_quickListWindow->hide();
    };
    m_paste->onCloseQuickList = [this] {
        if (m_quickListWindow)
            m_quickListWindow->closeList(false);
    };
    m_paste->pasteItems(picked, m_pasteTarget);
    m_paste->onHideQuickList = nullptr;
    m_paste->onCloseQuickList = nullptr;
}

void TfrmConfig::editImageItem(int category, int row)
{
    TfrmBmpView viewer(m_list.item(category, row), this);
    viewer.onHelp = [this] { openHelp(QStringLiteral("ImageEditor")); };
    viewer.writeClipboard = [this](const QImage &picture) { m_clipboard->putImage(picture); };
    connect(&viewer, &TfrmBmpView::itemSaved, this, [this, category, row](const TItemRec &saved) {
        m_model->replaceItem(category, row, saved);
        m_list.markEdited();
        selectNode({category, row});
    });
    viewer.exec();
}

} // namespace clipsheaf
