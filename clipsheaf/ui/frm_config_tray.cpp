// The tray icon's menu of the configuration window.
#include "clipsheaf/capture/clipboard_watcher.h"
#include "clipsheaf/ui/clip_message.h"
#include "clipsheaf/ui/frm_config.h"
#include "clipsheaf/ui/tray_menu.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QSystemTrayIcon>

namespace clipsheaf {

void TfrmConfig::buildTrayMenu()
{
    // The menu is built once. Entries whose state follows the settings are kept in members, so
    // rebuildTrayMenu can set their checks and contents each time the menu opens.
    m_trayMenu = new TrayMenu(this);
    TrayMenu *menu = m_trayMenu;
    // Opening the configuration entry restores the window, then runs checkExampleFile.
    QAction *config = menu->addAction(QStringLiteral("&Configuration..."), this, [this] {
        restoreProgram();
        checkExampleFile();
    });
    QFont bold = config->font();
    bold.setBold(true);
    config->setFont(bold); // the default entry

    QMenu *help = menu->addLookSubMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Tip Of The Day..."), this, &TfrmConfig::showTipOfTheDay);
    help->addAction(QStringLiteral("&Keyboard Shortcuts"), this, [this] {
        ClipMessage::info(
            nullptr, QStringLiteral("Shortcuts"),
            QStringLiteral("These shortcuts apply when the pop-up list is showing:\r\n\r\nALT:\tswitch categories\r\n"
                           "ESC:\tclose the list\r\nDEL:\tdelete selected item(s)\r\nCTRL-M:\tmove the list window\r\n"
                           "CTRL-D:\tdisable the Quick List feature\r\nCTRL-C:\tbring up the Configuration window\r\n"
                           "CTRL-E:\tedit the selected text or image item\r\nCTRL-P:\tshow/hide preview window\r\n"
                           "CTRL-T:\tshow/hide tooltips window\r\nCTRL-G:\tchange Global Pasting Method"));
    });
    help->addSeparator();
    help->addAction(QStringLiteral("Help Topics..."), this, [this] { openHelp(QStringLiteral("Introduction")); });
    QAction *example = help->addAction(QStringLiteral("Example Page"), this, &TfrmConfig::showExamplePage);
    example->setObjectName(QStringLiteral("mnuExample"));
    // The Example Page entry is re-checked each time the Help submenu opens, because the page can
    // appear or vanish while the program runs.
    connect(help, &QMenu::aboutToShow, this, [this, example] { example->setEnabled(examplePageExists()); });
    // It is also set once now, so the state is right before the submenu's first opening.
    example->setEnabled(examplePageExists());
    help->addSeparator();
    help->addAction(QStringLiteral("Check for &Updates"), this, &TfrmConfig::checkForUpdates);
    help->addAction(QStringLiteral("&About Clipsheaf v2.0"), this, [] {
        ClipMessage::info(
            nullptr, QStringLiteral("About Clipsheaf"),
            QStringLiteral("Clipsheaf v2.0\r\nfor Windows95/98/NT\r\n\r\nA paste list in the notification area."));
    });
    menu->addAction(QStringLiteral("E&xit Clipsheaf"), this, &TfrmConfig::exitProgram);
    menu->addSeparator();
    // Toggling this goes through setQuickListActive, which also updates the chkLba box, the option
    // enabling and the hot key.
    m_quickListAction = menu->addAction(QStringLiteral("&Quick List Active"));
    m_quickListAction->setCheckable(true);
    connect(m_quickListAction, &QAction::triggered, this, &TfrmConfig::setQuickListActive);
    menu->addSeparator();
    m_captureTextAction = menu->addAction(QStringLiteral("Auto Capture &Text"));
    m_captureTextAction->setCheckable(true);
    // The capture toggles write straight into the settings, then push them to the configuration
    // window's widgets.
    connect(m_captureTextAction, &QAction::triggered, this, [this](bool on) {
        m_settings.autoText = on;
        settingsToWidgets();
    });
    m_captureImagesAction = menu->addAction(QStringLiteral("Auto Capture &Images"));
    m_captureImagesAction->setCheckable(true);
    connect(m_captureImagesAction, &QAction::triggered, this, [this](bool on) {
        m_settings.autobmp = on;
        settingsToWidgets();
    });
    menu->addSeparator();
    m_globalMenu = menu->addLookSubMenu(QStringLiteral("Set Global Paste Method"));
    m_globalGroup = new QActionGroup(this);
    const QStringList methods {QStringLiteral("Simulate Ctrl-V"), QStringLiteral("Enter Keystrokes"),
                               QStringLiteral("Insert Text")};
    // Each method passes its index to setGlobalPasteMethod, which stores it in gpaste. The group's
    // order (0 to 2, then Disable) is what rebuildTrayMenu uses to pick the checked entry.
    for (int i = 0; i < methods.size(); ++i) {
        QAction *a = m_globalMenu->addAction(methods[i], this, [this, i] { setGlobalPasteMethod(i); });
        a->setCheckable(true);
        m_globalGroup->addAction(a);
    }
    m_globalMenu->addSeparator();
    // Disable is added last to the same group, so it is action index 3, the one checked while
    // global pasting is off.
    QAction *disable = m_globalMenu->addAction(QStringLiteral("Disable"), this, [this] { setGlobalPasteMethod(-1); });
    disable->setCheckable(true);
    m_globalGroup->addAction(disable);
    menu->addSeparator();
    m_copyMenu = menu->addLookSubMenu(QStringLiteral("Copy Item"));
    m_copyMenu->setObjectName(QStringLiteral("mnuCopyItem"));
    m_categoryMenu = menu->addLookSubMenu(QStringLiteral("Set Current Category"));
    m_categoryMenu->setObjectName(QStringLiteral("mnuSetCategory"));
    // Every opening of the tray menu refreshes the checks and rebuilds the Copy Item and category
    // submenus.
    connect(menu, &QMenu::aboutToShow, this, &TfrmConfig::rebuildTrayMenu);
}

void TfrmConfig::rebuildTrayMenu()
{
    if (!m_trayMenu)
        return;
    // The checks are copied from the current settings, because the configuration window can change
    // those settings without going through these actions.
    m_quickListAction->setChecked(m_settings.lba);
    m_captureTextAction->setChecked(m_settings.autoText);
    m_captureImagesAction->setChecked(m_settings.autobmp);
    // The global paste submenu can be used only while the Quick List is active.
    m_globalMenu->menuAction()->setEnabled(m_settings.lba);
    const QList<QAction *> methods = m_globalGroup->actions();
    // Example: with global off, 3 checks Disable. With global on and gpaste 5, the value is
    // clamped to 2 and checks Insert Text.
    const int checked = m_settings.global ? std::clamp(m_settings.gpaste, 0, 2) : 3;
    for (int i = 0; i < methods.size(); ++i)
        methods[i]->setChecked(i == checked);

    m_copyMenu->clear();
    const auto &entries = m_list.currentList();
    // The number of entries shown is limited both by copyItemCount for the copyitem setting and by
    // the length of the current list.
    const int shown = m_list.copyItemCount(m_settings.copyitem);
    for (int i = 0; i < shown && i < int(entries.size()); ++i) {
        QString text = entries[size_t(i)].alias;
        // Doubling '&' keeps ampersands literal instead of turning them into mnemonics, so "A&B"
        // is shown as "A&B".
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Only the index is captured. copyItem checks the bounds again, because the list can
        // change before the click.
        m_copyMenu->addAction(text, this, [this, i] { copyItem(i); });
    }
    m_copyMenu->menuAction()->setEnabled(!m_copyMenu->isEmpty());

    m_categoryMenu->clear();
    // A fresh exclusive group for each rebuild, owned by the submenu.
    auto *group = new QActionGroup(m_categoryMenu);
    for (int i = 0; i < m_list.categoryCount(); ++i) {
        QString name = m_list.category(i).name;
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Choosing a category switches to it, saves the settings, and rebuilds the menu so the
        // check mark moves.
        QAction *a = m_categoryMenu->addAction(name, this, [this, i] {
            setCurrentCategory(i);
            writeSettings();
            rebuildTrayMenu();
        });
        a->setCheckable(true);
        a->setChecked(i == m_list.currentCategory());
        group->addAction(a);
    }
}

void TfrmConfig::copyItem(int entry)
{
    const auto &entries = m_list.currentList();
    if (entry < 0 || entry >= int(entries.size()))
        return;
    // The first item carrying that alias, as the menu shows aliases only.
    const TItemRec *item = m_list.currentItemByAlias(entries[size_t(entry)].alias);
    // If no item carries the alias, nothing is copied.
    if (!item)
        return;
    // The program's own write: not captured back, Linux line breaks.
    if (item->isImage())
        m_clipboard->putImage(item->Picture);
    else
        m_clipboard->putText(item->Text);
}

void TfrmConfig::applyMenuLook()
{
    // With viewns off the selection is standard. With viewns on, msrg 1 gives lowered and any
    // other msrg gives raised.
    const TrayMenu::Selection selection = !m_settings.viewns ? TrayMenu::SelectionStandard
        : m_settings.msrg == 1                               ? TrayMenu::SelectionLowered
                                                             : TrayMenu::SelectionRaised;
    m_trayMenu->setLook(m_settings.margin, selection);
}

void TfrmConfig::setQuickListActive(bool active)
{
    m_settings.lba = active;
    if (auto *box = findChild<QCheckBox *>(QStringLiteral("chkLba"))) {
        // The blocker stops the checkbox's own signal from firing while it mirrors the state set
        // from the tray.
        const QSignalBlocker block(box);
        box->setChecked(active);
    }
    updateOptionEnabling();
    rebuildTrayMenu();
    updateHotKey(active);
}

void TfrmConfig::setGlobalPasteMethod(int method)
{
    // A negative method (Disable) turns global pasting off and leaves gpaste unchanged. Choosing a
    // method turns global pasting on and stores that method.
    m_settings.global = method >= 0;
    if (method >= 0)
        m_settings.gpaste = method;
    settingsToWidgets();
    rebuildTrayMenu();
}

bool TfrmConfig::eventFilter(QObject *watched, QEvent *event)
{
    // A press on m_menuPicture pops up the freshly rebuilt tray menu at the cursor. Returning true
    // consumes the press.
    if (watched == m_menuPicture && event->type() == QEvent::MouseButtonPress) {
        rebuildTrayMenu();
        m_trayMenu->popup(QCursor::pos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace clipsheaf
