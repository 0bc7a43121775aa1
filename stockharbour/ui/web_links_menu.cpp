/*
 * Builds the Web Links and trading-site menus from the settings, rebuilds them on demand, and
 * routes their entries to pages and dialogs. Attached menus are kept as QPointers and refilled by
 * refresh(), which customize() calls after its dialog closes; menus already deleted are skipped.
 * The link actions of every Web Links menu are collected so setRowSelected() can enable them
 * together, and new actions take the last state given. Site entries capture their list index and
 * look the address up again in the settings when chosen.
 */
#include "stockharbour/ui/web_links_menu.h"

#include "stockharbour/model/web_links.h"
#include "stockharbour/storage/settings_store.h"
#include "stockharbour/ui/dlg_real_time.h"
#include "stockharbour/ui/dlg_trade_sites.h"
#include "stockharbour/ui/web_pages.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace stockharbour {

TWebLinksMenu::TWebLinksMenu(TSettingsStore &settings, std::function<QString()> selectedSymbol, QWidget *window) :
    QObject(window), m_settings(settings), m_selectedSymbol(std::move(selectedSymbol)), m_window(window)
{
}

void TWebLinksMenu::attachWebLinksMenu(QMenu *menu)
{
    m_linkMenus.emplace_back(menu);
    fillWebLinks(menu);
}

void TWebLinksMenu::attachTradeSitesMenu(QMenu *menu)
{
    m_siteMenus.emplace_back(menu);
    fillTradeSites(menu);
}

void TWebLinksMenu::refresh()
{
    // fillWebLinks() appends to this list, so it is emptied first; otherwise the pointers to
    // actions deleted by menu->clear() would pile up as nulls.
    m_linkActions.clear();
    for (const auto &menu : m_linkMenus)
        if (menu)
            fillWebLinks(menu);
    for (const auto &menu : m_siteMenus)
        if (menu)
            fillTradeSites(menu);
}

void TWebLinksMenu::fillWebLinks(QMenu *menu)
{
    menu->clear();
    for (int i = 0; i < WebLinks::kLinkCount; ++i) {
        const WebLinks::LinkEntry &entry = WebLinks::linkEntry(i);
        QAction *action = menu->addAction(QString::fromLatin1(entry.caption));
        action->setStatusTip(QString::fromLatin1(entry.hint));
        action->setToolTip(QString::fromLatin1(entry.hint));
        // Follows the last setRowSelected() value, so a menu built or rebuilt while no row is
        // selected starts with its links disabled.
        action->setEnabled(m_rowSelected);
        // The lambda keeps only the link index; the symbol is asked for when the entry is chosen,
        // not when the menu is built.
        connect(action, &QAction::triggered, this, [this, i] { openLink(i); });
        m_linkActions.emplace_back(action);
    }
    menu->addSeparator();
    QAction *lookup = menu->addAction(QStringLiteral("Symbol &Lookup"));
    lookup->setStatusTip(QStringLiteral("Ticker Symbol Lookup"));
    lookup->setShortcut(Qt::Key_F10);
    connect(lookup, &QAction::triggered, this, &TWebLinksMenu::symbolLookup);
    QAction *realTime = menu->addAction(QStringLiteral("&Real Time Quotes"));
    realTime->setStatusTip(QStringLiteral("Get Real Time Stock Quote"));
    realTime->setShortcut(Qt::Key_F11);
    connect(realTime, &QAction::triggered, this, &TWebLinksMenu::realTimeQuotes);
    menu->addSeparator();
    QMenu *sites = menu->addMenu(QStringLiteral("&Trade Sites"));
    sites->menuAction()->setStatusTip(QStringLiteral("Online trading web sites"));
    // The list is parsed again from the stored text on each fill, so the submenu shows the sites
    // as they are now.
    const auto list = WebLinks::parseTradeSites(m_settings.tradeSites);
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        QAction *site = sites->addAction(list[static_cast<size_t>(i)].name);
        site->setStatusTip(list[static_cast<size_t>(i)].address);
        connect(site, &QAction::triggered, this, [this, i] { openSite(i); });
    }
}

void TWebLinksMenu::fillTradeSites(QMenu *menu)
{
    menu->clear();
    // The group is owned by the menu and, being exclusive by default, lets at most one site show
    // as checked; a negative default checks none.
    auto *group = new QActionGroup(menu);
    const auto list = WebLinks::parseTradeSites(m_settings.tradeSites);
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        QAction *site = menu->addAction(list[static_cast<size_t>(i)].name);
        site->setCheckable(true);
        site->setChecked(i == m_settings.config.DefaultTradeSite);
        site->setStatusTip(list[static_cast<size_t>(i)].address);
        site->setToolTip(list[static_cast<size_t>(i)].address);
        group->addAction(site);
        connect(site, &QAction::triggered, this, [this, i] { openSite(i); });
    }
    menu->addSeparator();
    QAction *customize = menu->addAction(QStringLiteral("&Customize..."));
    customize->setStatusTip(QStringLiteral("Customize list of trade sites"));
    connect(customize, &QAction::triggered, this, &TWebLinksMenu::customize);
}

void TWebLinksMenu::setRowSelected(bool selected)
{
    m_rowSelected = selected;
    for (const auto &action : m_linkActions)
        if (action)
            action->setEnabled(selected);
}

void TWebLinksMenu::openLink(int index)
{
    // With no selection provider, or with no row selected, the symbol is empty and no page opens.
    const QString symbol = m_selectedSymbol ? m_selectedSymbol() : QString();
    if (symbol.isEmpty())
        return;
    WebPages::open(WebLinks::linkAddress(index, symbol, WebPages::hosts()));
}

void TWebLinksMenu::openSite(int index)
{
    if (index < 0 || index >= m_settings.tradeSites.size())
        return;
    WebPages::open(WebLinks::parseTradeSite(m_settings.tradeSites.at(index)).address);
}

void TWebLinksMenu::trade()
{
    // With no default the dialog runs first; if the default is still negative afterwards,
    // openSite() rejects the index and nothing opens.
    if (m_settings.config.DefaultTradeSite < 0)
        customize();
    openSite(m_settings.config.DefaultTradeSite);
}

void TWebLinksMenu::customize()
{
    TdlgTradeSites dialog(m_settings, m_window);
    dialog.exec();
    refresh();
    emit sitesChanged();
}

void TWebLinksMenu::symbolLookup()
{
    WebPages::symbolLookup(m_window);
}

void TWebLinksMenu::realTimeQuotes()
{
    TdlgRealTime dialog(m_selectedSymbol ? m_selectedSymbol() : QString(), m_window);
    dialog.exec();
}

QString TWebLinksMenu::tradeHint() const
{
    return WebLinks::tradeHint(m_settings.tradeSites, m_settings.config.DefaultTradeSite);
}

} // namespace stockharbour
