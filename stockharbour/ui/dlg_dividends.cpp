/*
 * Shows a position's dividend total, takes a newly received amount and adds it to that total on
 * OK. Each change of the amount recomputes a read-only preview from the stored total. OK stays
 * disabled unless the amount is positive. Nothing in the position changes before accept.
 */
#include "stockharbour/ui/dlg_dividends.h"

#include "stockharbour/model/stock_item.h"
#include "stockharbour/model/stock_operations.h"
#include "stockharbour/ui/dialog_parts.h"
#include "stockharbour/ui/price_edit.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stockharbour {

TdlgDividends::TdlgDividends(TStockItem &item, QWidget *parent) : QDialog(parent), m_item(item)
{
    setObjectName(QStringLiteral("dlgDividends"));
    setWindowTitle(QStringLiteral("Dividends"));
    auto *layout = new QVBoxLayout(this);
    auto *explain =
        new QLabel(QStringLiteral("Use this form to add dividends when they are paid. Enter the actual dollar figure "
                                  "for dividends received in the box below. This will add those dividends to the "
                                  "total dividends paid on this stock position."),
                   this);
    explain->setWordWrap(true);
    layout->addWidget(explain);
    auto *form = new QFormLayout;
    auto *name = new QLineEdit(item.StockName, this);
    name->setObjectName(QStringLiteral("edtName"));
    name->setReadOnly(true);
    auto *previous = new TPriceEdit(this);
    previous->setObjectName(QStringLiteral("edtPrevious"));
    // The previous total and the preview both start from the stored dividend, so they match until
    // an amount is entered.
    previous->setCurrency(item.Dividend);
    previous->setReadOnly(true);
    m_received = new TPriceEdit(this);
    m_received->setObjectName(QStringLiteral("edtReceived"));
    m_total = new TPriceEdit(this);
    m_total->setObjectName(QStringLiteral("edtTotal"));
    m_total->setReadOnly(true);
    m_total->setCurrency(item.Dividend);
    form->addRow(QStringLiteral("Name:"), name);
    form->addRow(QStringLiteral("Previous value:"), previous);
    form->addRow(QStringLiteral("&Received now:"), m_received);
    form->addRow(QStringLiteral("Total dividends:"), m_total);
    layout->addLayout(form);
    m_ok = DialogParts::addOkCancelHelp(this, layout, 10070);
    // Raw values are summed. Example: a stored raw 1500 plus an entered raw 250 previews raw 1750.
    // A zero or negative amount leaves OK disabled.
    auto update = [this] {
        m_ok->setEnabled(m_received->currency().raw > 0);
        m_total->setCurrency(Currency(m_item.Dividend.raw + m_received->currency().raw));
    };
    connect(m_received, &QDoubleSpinBox::valueChanged, this, update);
    // Run once so OK and the total match the starting amount before any edit.
    update();
    // Focus plus select-all lets the user type the amount straight away, replacing any text.
    m_received->setFocus();
    m_received->selectAll();
}

void TdlgDividends::accept()
{
    // Repeats the OK rule so no path into accept adds a non-positive amount.
    if (!m_ok->isEnabled())
        return;
    DialogParts::applyChange(this, [&] { StockOperations::addDividend(m_item, m_received->currency()); });
}

} // namespace stockharbour
