/*
 * Builds the shared Buy/Sell form for one position, checks its inputs, and on OK turns them into a
 * StockOperations::Trade booked against the position. The selling flag picks the title, the
 * explanatory text and how the share count is bounded. updateOk keeps OK enabled only while
 * shares, date and price look usable, and accept repeats that test plus the date check before
 * booking. After booking, the resulting position is moved to whichever portfolio the combo box
 * names.
 */
#include "stockharbour/ui/dlg_trade.h"

#include "stockharbour/model/portfolio_list.h"
#include "stockharbour/model/stock_operations.h"
#include "stockharbour/ui/amount_spin_edit.h"
#include "stockharbour/ui/date_edit.h"
#include "stockharbour/ui/dialog_parts.h"
#include "stockharbour/ui/price_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace stockharbour {

TdlgTrade::TdlgTrade(TPortfolioList &portfolios, TStockItem &item, bool selling, QWidget *parent) :
    QDialog(parent), m_portfolios(portfolios), m_item(item), m_selling(selling)
{
    setObjectName(selling ? QStringLiteral("dlgSell") : QStringLiteral("dlgBuy"));
    setWindowTitle(selling ? QStringLiteral("Sell Stocks") : QStringLiteral("Buy Stocks"));
    auto *layout = new QVBoxLayout(this);
    if (selling) {
        auto *explain =
            new QLabel(QStringLiteral("Specify the details of your stock purchase. If you sell less stocks then you "
                                      "currently own, the lot will be divided, and fees and dividends will be split "
                                      "according to the ratio."),
                       this);
        explain->setObjectName(QStringLiteral("lblExplain"));
        explain->setWordWrap(true);
        layout->addWidget(explain);
    }
    auto *nameForm = new QFormLayout;
    auto *name = new QLineEdit(item.StockName, this);
    name->setObjectName(QStringLiteral("edtName"));
    name->setReadOnly(true);
    nameForm->addRow(QStringLiteral("Name:"), name);
    layout->addLayout(nameForm);

    auto *group = new QGroupBox(selling ? QStringLiteral("Stocks to sell") : QStringLiteral("Stocks to buy"), this);
    group->setObjectName(QStringLiteral("grpStocks"));
    auto *form = new QFormLayout(group);
    m_shares = new AmountSpinEdit(group);
    m_shares->setObjectName(QStringLiteral("edtShares"));
    m_date = new DateEdit(group);
    m_date->setObjectName(QStringLiteral("edtDate"));
    m_price = new TStockPriceEdit(group);
    m_price->setObjectName(QStringLiteral("edtPrice"));
    m_fee = new TPriceEdit(group);
    m_fee->setObjectName(QStringLiteral("edtFee"));
    form->addRow(QStringLiteral("&Shares:"), m_shares);
    form->addRow(QStringLiteral("&Date:"), m_date);
    form->addRow(QStringLiteral("&Price:"), m_price);
    form->addRow(QStringLiteral("&Fee:"), m_fee);
    layout->addWidget(group);

    auto *targetForm = new QFormLayout;
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("lstPortfolios"));
    for (int i = 0; i < portfolios.count(); ++i)
        m_target->addItem(portfolios.name(i));
    // The combo box lists portfolios in the list's own order, so accept() uses its index directly
    // as a portfolio index again.
    m_target->setCurrentIndex(portfolios.indexOf(StockOperations::portfolioOf(item)));
    targetForm->addRow(QStringLiteral("&Move to portfolio:"), m_target);
    layout->addLayout(targetForm);
    TPortfolio *own = StockOperations::portfolioOf(item);
    // With no owning portfolio the box text is built from a default Currency.
    m_cash = new QCheckBox(StockOperations::cashReserveText(own ? own->CashReserve : Currency()), this);
    m_cash->setObjectName(QStringLiteral("chkCash"));
    m_cash->setChecked(true);
    layout->addWidget(m_cash);

    m_ok = DialogParts::addOkCancelHelp(this, layout, selling ? 10060 : 10050);

    // Selling offers at most the shares held and presets all of them, e.g. 40 held gives a range
    // up to 40 starting at 40; buying presets 1.
    if (selling) {
        m_shares->setMaximum(item.Amount);
        m_shares->setValue(item.Amount);
    } else {
        m_shares->setValue(1);
    }
    m_date->setValue(today());
    // A quote of zero or less is not used as a preset, so the price stays for the user and OK
    // stays off until one is entered.
    if (item.QuotePrice.raw > 0)
        m_price->setCurrency(item.QuotePrice);
    connect(m_shares, &QDoubleSpinBox::valueChanged, this, &TdlgTrade::updateOk);
    connect(m_price, &QDoubleSpinBox::valueChanged, this, &TdlgTrade::updateOk);
    connect(m_date, &DateEdit::valueChanged, this, &TdlgTrade::updateOk);
    updateOk();
    m_shares->setFocus();
    m_shares->selectAll();
}

void TdlgTrade::updateOk()
{
    // The fee is not part of this test, so a zero fee still allows OK, while zero shares or a zero
    // price do not.
    const TDateTime date = m_date->value();
    // A date that cannot be read leaves OK on so the check can say why.
    m_ok->setEnabled(m_shares->value() != 0 && (date > 0 || std::isnan(date)) && m_price->currency().raw > 0);
}

void TdlgTrade::accept()
{
    // The OK state is tested again so every route into accept() obeys the same rules; either
    // failure returns with the dialog still open.
    if (!m_ok->isEnabled() || !passesDateCheck(m_date, this))
        return;
    StockOperations::Trade trade;
    trade.shares = m_shares->value();
    trade.date = m_date->value();
    trade.price = m_price->currency();
    trade.fee = m_fee->currency();
    trade.adjustCash = m_cash->isChecked();
    DialogParts::applyChange(this, [&] {
        // Buying changes m_item in place, so it stays the result; selling returns the position
        // that was actually sold, which becomes the result instead.
        TStockItem *result = &m_item;
        if (m_selling) {
            result = &StockOperations::sell(m_item, trade);
        } else {
            StockOperations::buy(m_item, trade);
        }
        // The result is recorded before the move so resultItem() names the booked position
        // wherever it ends up.
        m_result = result;
        // An index with no portfolio behind it skips the move and leaves the position where the
        // trade put it.
        if (TPortfolio *target = m_portfolios.portfolio(m_target->currentIndex()))
            StockOperations::moveTo(*result, *target);
    });
}

} // namespace stockharbour
