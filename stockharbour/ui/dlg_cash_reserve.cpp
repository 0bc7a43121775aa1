/*
 * Edits a portfolio's cash reserve. The current value can be typed directly or moved by adding or
 * subtracting the amount field. Only accept writes it into the portfolio, so Cancel leaves the
 * portfolio unchanged.
 */
#include "stockharbour/ui/dlg_cash_reserve.h"

#include "stockharbour/model/portfolio.h"
#include "stockharbour/ui/dialog_parts.h"
#include "stockharbour/ui/price_edit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stockharbour {

TdlgCashReserve::TdlgCashReserve(TPortfolio &portfolio, QWidget *parent) : QDialog(parent), m_portfolio(portfolio)
{
    setObjectName(QStringLiteral("dlgCashReserve"));
    setWindowTitle(QStringLiteral("Edit Cash Reserve"));
    auto *layout = new QVBoxLayout(this);
    auto *explain =
        new QLabel(QStringLiteral("Cash Reserve is useful for tracking the cash account at your brokerage. All buy "
                                  "and sell operations in Stockharbour can adjust the cash reserve automatically. "
                                  "You can use this dialog box to manually adjust its value."),
                   this);
    explain->setWordWrap(true);
    layout->addWidget(explain);
    auto *form = new QFormLayout;
    m_current = new TPriceEdit(this);
    m_current->setObjectName(QStringLiteral("edtCurrent"));
    // Starts from the portfolio's stored reserve.
    m_current->setCurrency(portfolio.CashReserve);
    form->addRow(QStringLiteral("&Current cash reserve value"), m_current);
    layout->addLayout(form);
    auto *adjust = new QGroupBox(QStringLiteral("Adjust cash reserve"), this);
    auto *row = new QHBoxLayout(adjust);
    m_amount = new TPriceEdit(adjust);
    m_amount->setObjectName(QStringLiteral("edtAmount"));
    auto *add = new QPushButton(QStringLiteral("&Add"), adjust);
    add->setObjectName(QStringLiteral("btnAdd"));
    add->setAutoDefault(false);
    auto *subtract = new QPushButton(QStringLiteral("&Subtract"), adjust);
    subtract->setObjectName(QStringLiteral("btnSubtract"));
    // Neither Add nor Subtract is an auto-default button, so Enter still reaches OK.
    subtract->setAutoDefault(false);
    row->addWidget(m_amount, 1);
    row->addWidget(add);
    row->addWidget(subtract);
    layout->addWidget(adjust);
    DialogParts::addOkCancelHelp(this, layout, 10170);
    connect(add, &QPushButton::clicked, this, [this] { shift(1); });
    connect(subtract, &QPushButton::clicked, this, [this] { shift(-1); });
    // Typing a new current value empties the amount; m_shifting stops Add and Subtract from
    // clearing it through this same signal.
    connect(m_current, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!m_shifting)
            m_amount->setCurrency(Currency());
    });
    m_current->setFocus();
    m_current->selectAll();
}

// Works on raw integers: current 500000 and amount 120000 give 620000 on Add and 380000 on
// Subtract.
void TdlgCashReserve::shift(int sign)
{
    const qint64 amount = m_amount->currency().raw;
    m_shifting = true;
    m_current->setCurrency(Currency(m_current->currency().raw + sign * amount));
    m_shifting = false;
    // The amount empties after each shift, so a second click moves the value by 0.
    m_amount->setCurrency(Currency());
}

void TdlgCashReserve::accept()
{
    // The field's value is stored as it stands, with no further check.
    m_portfolio.CashReserve = m_current->currency();
    QDialog::accept();
}

} // namespace stockharbour
