/*
 * installMainDialogs fills a StockDialogs set of callbacks and hands it to the window with
 * setDialogs. Each callback builds a modal dialog on the stack, parented to the main window, and
 * reports whether it was accepted. It then creates a TWebLinksMenu and adds its two Web Links
 * menus. The trading sites menu and the Trade button are moved from the window's own handlers to
 * that object, and the Trade hint and row-selection state are kept in step with it. Dialog Help
 * buttons are routed to the window. The named menus, action and button are dereferenced unchecked,
 * so the window must have built them first.
 */
#include "stockharbour/ui/main_dialogs.h"

#include "stockharbour/model/stock_data.h"
#include "stockharbour/quotes/quote_updater.h"
#include "stockharbour/storage/settings_store.h"
#include "stockharbour/ui/frm_main.h"
#include "stockharbour/ui/stock_dialogs.h"
#include "stockharbour/ui/stock_draw_grid.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace stockharbour {

namespace {
bool accepted(QDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}
} // namespace

void installMainDialogs(TfrmMain &w)
{
    TStockData &data = w.data();
    TfrmMain *window = &w;
    StockDialogs d;
    // Even an accepted dialog yields null when it reports a negative result index.
    d.newPortfolio = [window, &data]() -> TPortfolio * {
        TdlgPortfolioProp dialog(data, -1, window);
        if (!accepted(dialog) || dialog.resultIndex() < 0)
            return nullptr;
        return data.portfolios.portfolio(dialog.resultIndex());
    };
    // The lambdas capture data by reference, so they rely on the window's data outliving the
    // stored callbacks. The bool argument is ignored.
    d.portfolioProperties = [window, &data](TPortfolio &portfolio, bool) {
        TdlgPortfolioProp dialog(data, data.portfolios.indexOf(&portfolio), window);
        return accepted(dialog);
    };
    d.cashReserve = [window](TPortfolio &portfolio) {
        TdlgCashReserve dialog(portfolio, window);
        return accepted(dialog);
    };
    d.addStock = [window, &data](TPortfolio &portfolio) {
        TdlgStockProp dialog(portfolio, data.groups, window);
        // The dialog checks symbols through the window's quote updater and redraws the grid
        // through the window while it is still open.
        dialog.setSymbolCheck([window](TStockItem &item) { return window->updater().checkSymbol(item); });
        dialog.setRefresh([window] { window->refreshGrid(); });
        return accepted(dialog);
    };
    d.stockProperties = [window, &data](TPortfolio &portfolio, TStockItem &item) {
        TdlgStockProp dialog(portfolio, item, data.groups, window);
        return accepted(dialog);
    };
    d.stockWizard = [window](TPortfolio &portfolio, TStockItem *selected) {
        TdlgStockWizard dialog(portfolio, selected, window);
        dialog.setSymbolCheck([window](TStockItem &item) { return window->updater().checkSymbol(item); });
        dialog.setRefresh([window] { window->refreshGrid(); });
        return accepted(dialog);
    };
    // The move flag chooses the dialog's mode, and the item is changed only after acceptance.
    d.copyMove = [window, &data](TPortfolio &portfolio, TStockItem &item, bool move) {
        TdlgCopyMove dialog(data.portfolios, data.portfolios.indexOf(&portfolio),
                            move ? TdlgCopyMove::Move : TdlgCopyMove::Copy, window);
        if (!accepted(dialog))
            return false;
        dialog.applyTo(item);
        return true;
    };
    // The portfolio argument is unused; the dialog gets the whole portfolio list instead.
    d.buy = [window, &data](TPortfolio &, TStockItem &item) {
        TdlgBuy dialog(data.portfolios, item, window);
        return accepted(dialog);
    };
    d.sell = [window, &data](TPortfolio &, TStockItem &item) {
        TdlgSell dialog(data.portfolios, item, window);
        return accepted(dialog);
    };
    d.addShares = [window](TPortfolio &, TStockItem &item) {
        TdlgAddShares dialog(item, window);
        return accepted(dialog);
    };
    d.dividends = [window](TPortfolio &, TStockItem &item) {
        TdlgDividends dialog(item, window);
        return accepted(dialog);
    };
    d.split = [window](TPortfolio &, TStockItem &item) {
        TdlgSplit dialog(item, window);
        return accepted(dialog);
    };
    d.stockGroups = [window, &data] {
        TdlgStockGroups dialog(data.groups, -1, window);
        return accepted(dialog);
    };
    d.preferences = [window, &data] {
        TdlgPreferences dialog(window->settings(), *data.indexes, window);
        if (!accepted(dialog))
            return false;
        // The quote server is passed to the updater only when the preferences are accepted.
        window->updater().setServerBase(dialog.quoteServer());
        return true;
    };

    // Parented to the window, so Qt deletes the links object with it. Its symbol source returns
    // the selected stock's symbol, or an empty string when no row is selected.
    auto *links = new TWebLinksMenu(
        w.settings(),
        [window] {
            const TStockItem *item = window->grid()->selectedStock();
            return item ? item->Symbol : QString();
        },
        window);
    d.tradeSites = [links] {
        links->customize();
        // Reports success whatever customize did.
        return true;
    };
    d.realTimeQuotes = [links] { links->realTimeQuotes(); };
    w.setDialogs(d);

    // "Web Links" before "Help" in the menu bar and before "Edit..." in the
    // grid's pop-up.
    auto *webMenu = new QMenu(QStringLiteral("&Web Links"), window);
    webMenu->setObjectName(QStringLiteral("mnuWebLinks"));
    // One links object feeds both the menu-bar and the pop-up menu.
    links->attachWebLinksMenu(webMenu);
    QMenu *help = w.menu(QStringLiteral("mnuHelp"));
    w.menuBar()->insertMenu(help->menuAction(), webMenu);
    auto *popupLinks = new QMenu(QStringLiteral("&Web Links"), window);
    popupLinks->setObjectName(QStringLiteral("mnuWebLinksPopup"));
    links->attachWebLinksMenu(popupLinks);
    QMenu *stockPopup = w.menu(QStringLiteral("mnuStockPopup"));
    stockPopup->insertMenu(w.action(QStringLiteral("actStockEdit")), popupLinks);

    // The trading sites come from the links menu from now on.
    QMenu *sites = w.menu(QStringLiteral("mnuTradeSites"));
    // Removes every connection from the sites menu's aboutToShow to the window, so the window's
    // own filling no longer runs beside the links object's.
    QObject::disconnect(sites, &QMenu::aboutToShow, window, nullptr);
    links->attachTradeSitesMenu(sites);
    QToolButton *trade = w.button(QStringLiteral("btnTrade"));
    // The same cut-over for the Trade button: the window's click handlers are dropped before trade
    // is connected.
    QObject::disconnect(trade, &QToolButton::clicked, window, nullptr);
    QObject::connect(trade, &QToolButton::clicked, links, &TWebLinksMenu::trade);
    auto tradeHint = [trade, links] {
        const QString hint = links->tradeHint();
        trade->setToolTip(hint.section(u'|', 0, 0));
        // Applies a "tooltip|status" hint. Without a bar, both tooltip and status tip get the
        // whole text.
        trade->setStatusTip(hint.contains(u'|') ? hint.section(u'|', 1) : hint);
    };
    // Set once now, then again whenever the sites change.
    tradeHint();
    QObject::connect(links, &TWebLinksMenu::sitesChanged, window, tradeHint);
    // The current selection is set once here, then updated on each current-row change.
    links->setRowSelected(w.grid()->selectedStock() != nullptr);
    QObject::connect(w.grid(), &TStockDrawGrid::currentRowChanged, links,
                     [links, window] { links->setRowSelected(window->grid()->selectedStock() != nullptr); });

    // Each dialog's Help passes its context number on to the window; the widget argument is
    // ignored.
    DialogHelp::setHandler([window](QWidget *, int context) { window->openHelpContext(context); });
}

} // namespace stockharbour
