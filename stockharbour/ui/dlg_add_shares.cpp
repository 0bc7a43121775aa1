/*
 * A dialog that shows the position's current shares, buy price, date and fee as labels, and takes
 * the shares, price and fee to add; the cash reserve option is checked by default. OK stays
 * enabled only while shares are nonzero and the price is positive. accept repeats that check and
 * hands the values to StockOperations::addShares through DialogParts::applyChange, which reports a
 * failure and closes the dialog either way.
 */
#include "stockharbour/ui/dlg_add_shares.h"

#include "stockharbour/model/stock_operations.h"
#include "stockharbour/model/value_format.h"
#include "stockharbour/ui/amount_spin_edit.h"
#include "stockharbour/ui/dialog_parts.h"
#include "stockharbour/ui/price_edit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stockharbour {

TdlgAddShares::TdlgAddShares(TStockItem &item, QWidget *parent) : QDialog(parent), m_item(item)
{
    setObjectName(QStringLiteral("dlgAddShares"));
    setWindowTitle(QStringLiteral("Add Shares"));
    auto *layout = new QVBoxLayout(this);
    auto *current = new QGroupBox(item.StockName, this);
    current->setObjectName(QStringLiteral("grpCurrent"));
    auto *currentForm = new QFormLayout(current);
    auto value = [current](const QString &text, const char *name) {
        auto *label = new QLabel(text, current);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    currentForm->addRow(QStringLiteral("Current shares:"), value(ValueFormat::amount(item.Amount), "lblShares"));
    currentForm->addRow(QStringLiteral("Buy price:"), value(ValueFormat::price(item.BuyPrice), "lblPrice"));
    currentForm->addRow(QStringLiteral("Buy date:"), value(ValueFormat::shortDate(item.BuyDate), "lblDate"));
    currentForm->addRow(QStringLiteral("Fee:"), value(ValueFormat::money(item.BuyFees), "lblFee"));
    layout->addWidget(current);

    auto *add = new QGroupBox(QStringLiteral("Add Shares"), this);
    auto *form = new QFormLayout(add);
    m_shares = new AmountSpinEdit(add);
    m_shares->setObjectName(QStringLiteral("edtShares"));
    m_shares->setValue(1);
    m_price = new TStockPriceEdit(add);
    m_price->setObjectName(QStringLiteral("edtPrice"));
    // A positive quote fills the price; otherwise the field keeps its default and OK stays off
    // until a price is typed.
    if (item.QuotePrice.raw > 0)
        m_price->setCurrency(item.QuotePrice);
    m_fee = new TPriceEdit(add);
    m_fee->setObjectName(QStringLiteral("edtFee"));
    form->addRow(QStringLiteral("&Shares:"), m_shares);
    form->addRow(QStringLiteral("&Price:"), m_price);
    form->addRow(QStringLiteral("&Fee:"), m_fee);
    m_cash = new QCheckBox(QStringLiteral("&Adjust cash reserve:"), add);
    m_cash->setObjectName(QStringLiteral("chkCash"));
    m_cash->setChecked(true);
    form->addRow(m_cash);
    layout->addWidget(add);

    m_ok = DialogParts::addOkCancelHelp(this, layout, 10055);
    // The fee is not watched, so any fee leaves OK to the shares and price.
    auto update = [this] { m_ok->setEnabled(m_shares->value() != 0 && m_price->currency().raw > 0); };
    connect(m_shares, &QDoubleSpinBox::valueChanged, this, update);
    connect(m_price, &QDoubleSpinBox::valueChanged, this, update);
    // Sets the first state: 1 share with no quote gives a disabled OK.
    update();
    m_shares->setFocus();
    m_shares->selectAll();
}

void TdlgAddShares::accept()
{
    // Enter or code can call accept() without the button, so the same rule blocks it here.
    if (!m_ok->isEnabled())
        return;
    // The lambda runs inside applyChange before the dialog closes, so the widgets it reads still
    // exist.
    DialogParts::applyChange(this, [&] {
        StockOperations::addShares(m_item, m_shares->value(), m_price->currency(), m_fee->currency(),
                                   m_cash->isChecked());
    });
}

} // namespace stockharbour
