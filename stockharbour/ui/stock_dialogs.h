#pragma once

// The dialogs of the stock, portfolio and settings commands, for the main
// window to open. Each is modal, made for one use on the stack, and changes
// the model objects it was given only when it returns QDialog::Accepted;
// after that the window refreshes the grid and sets the modified flag.
//
//   Stock commands (the position `s` of portfolio `p`, list = data.portfolios):
//   - Buy:      TdlgBuy d(list, s, this); d.exec();
//               stores Amount/BuyDate/BuyPrice/BuyFees, pays from p's cash
//               reserve when ticked, moves s to the chosen portfolio (new ID).
//               d.resultItem() is the position afterwards.
//   - Sell:     TdlgSell d(list, s, this); d.exec();
//               divides the lot when selling part (the sold part is appended
//               to p), sets SellDate/SellPrice/SellFees, books the proceeds,
//               moves the sold position; d.resultItem() is the sold one.
//   - Add shares: TdlgAddShares d(s, this); d.exec();   averages BuyPrice.
//   - Dividends:  TdlgDividends d(s, this); d.exec();   adds to Dividend.
//   - Split:      TdlgSplit d(s, this); d.exec();       SplitRatio/Date, shares.
//   - Copy to / Move to:
//               TdlgCopyMove d(list, list.indexOf(p), TdlgCopyMove::Move, this);
//               if (d.exec() == QDialog::Accepted) d.applyTo(s);
//               (d.chosenIndex() is the target; applyTo copies or moves.)
//   - Edit:     TdlgStockProp d(p, s, data.groups, this); d.exec();
//   - Add:      TdlgStockProp d(p, data.groups, this);
//               d.setSymbolCheck([&](TStockItem &i) { return updater.checkSymbol(i); });
//               d.setRefresh([&] { refreshGrid(); });  d.exec();
//               The dialog creates the new positions in p itself and removes
//               the one left unsaved on Close; Accepted when any was added.
//   - Stock Wizard: TdlgStockWizard d(p, selectedOrNull, this);
//               setSymbolCheck / setRefresh as for Add; d.exec().
//               A bought `selected` offers "mark as sold". Accepted when a
//               stock was added or sold; unkept positions are removed.
//   Portfolio commands:
//   - Cash Reserve: TdlgCashReserve d(p, this); d.exec();   sets CashReserve.
//   - Properties:   TdlgPortfolioProp d(data, index, this); d.exec();
//                   re-files under the new name: d.resultIndex().
//   - New:          TdlgPortfolioProp d(data, -1, this); creates it on OK
//                   ("Portfolio #n" proposed); d.resultIndex() is its index.
//   Edit menu:
//   - Preferences:  TdlgPreferences d(settings, *data.indexes, this); d.exec();
//                   writes settings (saved) and the index schedule; afterwards
//                   apply proxy (updater.applyProxySettings()) and
//                   updater.setServerBase(d.quoteServer()).
//   - Stock groups: TdlgStockGroups d(data.groups, -1, this); d.exec();
//   - Trade sites list: webLinks.customize();
//   Web links (TWebLinksMenu webLinks(settings, symbolOfSelectedRowOrEmpty, this)):
//   - webLinks.attachWebLinksMenu(menuWebLinks); and the grid pop-up's submenu;
//     webLinks.attachTradeSitesMenu(tradeDropDownMenu);
//     webLinks.setRowSelected(rowIsPosition) when the selection moves;
//     Trade button: webLinks.trade(); its hint: webLinks.tradeHint()
//     (refresh on webLinks.sitesChanged). Real Time Quotes action:
//     webLinks.realTimeQuotes(); Symbol Lookup: webLinks.symbolLookup().
//   Help buttons: DialogHelp::setHandler([](QWidget *d, int context) { ... });
//
// Small pieces: TdlgTextInput::ask(parent, caption, prompt, text),
// WebPages::open(address), TLinkLabel, AmountSpinEdit, TPriceEdit,
// TStockPriceEdit, DateEdit, TfrmCalculator.

#include "stockharbour/ui/dialog_help.h"
#include "stockharbour/ui/dlg_add_shares.h"
#include "stockharbour/ui/dlg_buy.h"
#include "stockharbour/ui/dlg_cash_reserve.h"
#include "stockharbour/ui/dlg_copy_move.h"
#include "stockharbour/ui/dlg_dividends.h"
#include "stockharbour/ui/dlg_portfolio_prop.h"
#include "stockharbour/ui/dlg_preferences.h"
#include "stockharbour/ui/dlg_real_time.h"
#include "stockharbour/ui/dlg_schedule.h"
#include "stockharbour/ui/dlg_sell.h"
#include "stockharbour/ui/dlg_split.h"
#include "stockharbour/ui/dlg_stock_groups.h"
#include "stockharbour/ui/dlg_stock_prop.h"
#include "stockharbour/ui/dlg_stock_wizard.h"
#include "stockharbour/ui/dlg_text_input.h"
#include "stockharbour/ui/dlg_trade_sites.h"
#include "stockharbour/ui/link_label.h"
#include "stockharbour/ui/amount_spin_edit.h"
#include "stockharbour/ui/date_edit.h"
#include "stockharbour/ui/frm_calculator.h"
#include "stockharbour/ui/price_edit.h"
#include "stockharbour/ui/web_links_menu.h"
#include "stockharbour/ui/web_pages.h"
