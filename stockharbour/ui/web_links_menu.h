#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace stockharbour {

class TSettingsStore;

// The Web Links menus (main menu and grid pop-up), the trading-sites pop-up
// and the Trade button's behaviour. Every menu registered here is rebuilt
// when the trading-site list changes.
class TWebLinksMenu : public QObject {
    Q_OBJECT
public:
    // `selectedSymbol`: the symbol of the selected position row, or an empty
    // text when no position row is selected.
    TWebLinksMenu(TSettingsStore &settings, std::function<QString()> selectedSymbol, QWidget *window);

    // Fills `menu` with the six links, Symbol Lookup (F10), Real Time Quotes
    // (F11) and the Trade Sites submenu, and keeps it up to date.
    void attachWebLinksMenu(QMenu *menu);
    // Fills `menu` with one radio entry per site and "&Customize...".
    void attachTradeSitesMenu(QMenu *menu);
    // Enables the six links (a position row is selected or not).
    void setRowSelected(bool selected);

    // The Trade button: the sites dialog first when there is no default.
    void trade();
    // Opens the sites dialog; the menus follow (also after Cancel).
    void customize();
    void symbolLookup();
    void realTimeQuotes();
    QString tradeHint() const;
    // Rebuilds every attached menu.
    void refresh();

signals:
    // The list or the default changed; the window updates the Trade hint.
    void sitesChanged();

private:
    void fillWebLinks(QMenu *menu);
    void fillTradeSites(QMenu *menu);
    void openSite(int index);
    void openLink(int index);

    TSettingsStore &m_settings;
    std::function<QString()> m_selectedSymbol;
    QWidget *m_window;
    std::vector<QPointer<QMenu>> m_linkMenus;
    std::vector<QPointer<QMenu>> m_siteMenus;
    std::vector<QPointer<QAction>> m_linkActions;
    bool m_rowSelected = false;
};

} // namespace stockharbour
