/*
 * Lets the user pick a target portfolio from a list, then copies or moves a position into it. List
 * rows are filled in the portfolio list's own order, so a row number is also the portfolio index.
 * updateOk decides whether the current pick is allowed. OK, Enter and double-click all check that
 * result before calling accept. applyTo reads the same selection again to do the copy or move.
 */
#include "stockharbour/ui/dlg_copy_move.h"

#include "stockharbour/model/portfolio_list.h"
#include "stockharbour/model/stock_operations.h"
#include "stockharbour/ui/dialog_help.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace stockharbour {

TdlgCopyMove::TdlgCopyMove(const TPortfolioList &portfolios, int current, Mode mode, QWidget *parent) :
    QDialog(parent), m_portfolios(portfolios), m_current(current), m_mode(mode)
{
    setObjectName(QStringLiteral("dlgCopyMove"));
    const bool move = mode == Move;
    setWindowTitle(move ? QStringLiteral("Move stock") : QStringLiteral("Copy stock"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(move ? QStringLiteral("Select portfolio where you want to move this stock:")
                                  : QStringLiteral("Select portfolio where you want to copy this stock:"),
                             this);
    label->setObjectName(QStringLiteral("lblPrompt"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstPortfolios"));
    for (int i = 0; i < portfolios.count(); ++i)
        m_list->addItem(portfolios.name(i));
    // Starts with no row chosen, so OK stays disabled until the user picks a portfolio.
    m_list->setCurrentRow(-1);
    label->setBuddy(m_list);
    layout->addWidget(label);
    layout->addWidget(m_list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    DialogHelp::addHelpButton(buttons, this, 10040);
    layout->addWidget(buttons);
    // The enabled check repeats here because accept must not run for a pick that updateOk refused.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (m_ok->isEnabled())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &TdlgCopyMove::reject);
    // Selection and current row can change separately, so each of the two signals recomputes the
    // OK state.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TdlgCopyMove::updateOk);
    connect(m_list, &QListWidget::currentRowChanged, this, &TdlgCopyMove::updateOk);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_ok->isEnabled())
            accept();
    });
    updateOk();
}

int TdlgCopyMove::chosenIndex() const
{
    // A current row with no selected item counts as no choice (-1).
    return m_list->selectedItems().isEmpty() ? -1 : m_list->currentRow();
}

void TdlgCopyMove::updateOk()
{
    const int chosen = chosenIndex();
    // Example: with current 2 in Move mode, choosing row 2 disables OK, while in Copy mode the
    // same row is allowed.
    m_ok->setEnabled(chosen >= 0 && !(m_mode == Move && chosen == m_current));
}

TStockItem *TdlgCopyMove::applyTo(TStockItem &item) const
{
    const int chosen = chosenIndex();
    if (chosen < 0)
        return nullptr;
    // The chosen row is used directly as the portfolio index, which relies on the list order
    // matching the portfolio list.
    TPortfolio &target = *m_portfolios.portfolio(chosen);
    if (m_mode == Copy)
        return &StockOperations::copyTo(item, target);
    // A move hands back the same item, since the position itself now belongs to the target.
    StockOperations::moveTo(item, target);
    return &item;
}

} // namespace stockharbour
