/*
 * Lists the positions in the quote updater's current alerts in a read-only four-column grid, one
 * row per position, with a state icon on the portfolio column and the crossed target beside the
 * price. fill() copies the alert list into m_rows once at construction, and grid rows map to
 * m_rows by index. Choosing a row through Go to... or a double click stores that position in
 * m_chosen and accepts the dialog. The grid's viewport is watched so column widths share out spare
 * space on each resize, and window activation is reported through a signal.
 */
#include "stockharbour/ui/frm_alerts.h"

#include "stockharbour/model/portfolio.h"
#include "stockharbour/model/value_format.h"
#include "stockharbour/quotes/quote_updater.h"
#include "stockharbour/ui/window_bounds.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace stockharbour {

const QColor TfrmAlerts::kOddRow(248, 248, 255);
const QColor TfrmAlerts::kEvenRow(224, 224, 240);

TfrmAlerts::TfrmAlerts(QuoteUpdater &updater, TConfiguration &config, const StateGlyphs &glyphs, QWidget *parent) :
    QDialog(parent), m_updater(updater), m_glyphs(glyphs), m_grid(new QTableWidget(this)),
    m_goTo(new QPushButton(QStringLiteral("Go to..."), this)), m_close(new QPushButton(QStringLiteral("Close"), this)),
    m_help(new QPushButton(QStringLiteral("Help"), this))
{
    setWindowTitle(QStringLiteral("Stock Price Target Alert"));
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(500, 250);
    resize(560, 280);

    m_grid->setToolTip(QStringLiteral("Changed stocks"));
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Portfolio name"), QStringLiteral("Stock name"),
                                       QStringLiteral("Symbol"), QStringLiteral("Price")});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnWidth(c, kInitialWidths[c]);
    m_grid->setIconSize(QSize(18, 18));

    m_goTo->setEnabled(false);
    m_close->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_goTo);
    buttons->addWidget(m_close);
    buttons->addWidget(m_help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    // Ties the window's position and maximized state to the alert-window fields of the
    // configuration.
    new WindowBoundsKeeper(this, config.AlertWindowRect, config.AlertWindowMaximized);

    m_grid->viewport()->installEventFilter(this);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, &TfrmAlerts::helpRequested);
    connect(m_goTo, &QPushButton::clicked, this, &TfrmAlerts::goTo);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &TfrmAlerts::updateButtons);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { goTo(); });
    fill();
}

QString TfrmAlerts::priceText(const TStockItem &item)
{
    // A state below zero appends WarnBelow, above zero appends WarnAbove, and zero leaves just the
    // price.
    QString text = item.QuotePrice.isNotAvailable() ? ValueFormat::kNotAvailable : ValueFormat::price(item.QuotePrice);
    const int state = item.PriceTargetState();
    if (state < 0)
        text += QStringLiteral("  ( < ") + ValueFormat::money(item.WarnBelow) + u')';
    else if (state > 0)
        text += QStringLiteral("  ( > ") + ValueFormat::money(item.WarnAbove) + u')';
    return text;
}

void TfrmAlerts::fill()
{
    m_rows.clear();
    const TAlertList &alerts = m_updater.currentAlerts();
    for (int i = 0; i < alerts.count(); ++i)
        m_rows.append(alerts.at(i));

    m_grid->clearContents();
    // With no alerts one blank row is still shown so the grid keeps its striped look; the row
    // check further down leaves its cells empty.
    m_grid->setRowCount(qMax(1, static_cast<int>(m_rows.size())));
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        // Rows count from 1 below the header: odd and even as the user sees them.
        const QColor background = (row + 1) % 2 ? kOddRow : kEvenRow;
        for (int c = 0; c < 4; ++c) {
            auto *cell = new QTableWidgetItem;
            cell->setBackground(background);
            cell->setForeground(Qt::black);
            m_grid->setItem(row, c, cell);
        }
        if (row >= m_rows.size())
            continue;
        const TStockItem &item = *m_rows[row];
        const auto *list = static_cast<const TPortfolio *>(item.collection());
        QTableWidgetItem *name = m_grid->item(row, 0);
        name->setText(m_updater.listName(list));
        // An update error outranks the target state for the icon; a position with neither gets no
        // icon.
        if (item.UpdateError)
            name->setIcon(m_glyphs.error);
        else if (item.PriceTargetState() < 0)
            name->setIcon(m_glyphs.below);
        else if (item.PriceTargetState() > 0)
            name->setIcon(m_glyphs.above);
        m_grid->item(row, 1)->setText(item.StockName);
        m_grid->item(row, 2)->setText(item.Symbol);
        m_grid->item(row, 3)->setText(priceText(item));
    }
    updateButtons();
}

void TfrmAlerts::updateButtons()
{
    const int row = m_grid->currentRow();
    // Needs a real alert row and a selection, so the blank filler row and an unselected current
    // cell both keep Go to... disabled.
    m_goTo->setEnabled(!m_rows.isEmpty() && row >= 0 && row < m_rows.size() && !m_grid->selectedItems().isEmpty());
}

void TfrmAlerts::goTo()
{
    const int row = m_grid->currentRow();
    // Same bounds as updateButtons, since a double click reaches goTo() without going through the
    // button's enabled state.
    if (m_rows.isEmpty() || row < 0 || row >= m_rows.size())
        return;
    m_chosen = m_rows[row];
    accept();
}

void TfrmAlerts::splitColumns()
{
    int used = 0;
    for (int c = 0; c < 4; ++c)
        used += kInitialWidths[c];
    // Space beyond the initial widths goes a third each to the two name columns and the remainder
    // to the price, the symbol column staying fixed: a 598-pixel viewport gives spare 100, so
    // widths 203, 163, 60 and 172. A viewport narrower than the sum keeps the initial widths.
    const int spare = qMax(0, m_grid->viewport()->width() - used);
    m_grid->setColumnWidth(0, kInitialWidths[0] + spare / 3);
    m_grid->setColumnWidth(1, kInitialWidths[1] + spare / 3);
    m_grid->setColumnWidth(2, kInitialWidths[2]);
    m_grid->setColumnWidth(3, kInitialWidths[3] + spare - 2 * (spare / 3));
}

bool TfrmAlerts::event(QEvent *event)
{
    // The signal fires before the base class handles the activation, and the event is still passed
    // on.
    if (event->type() == QEvent::WindowActivate)
        emit activated();
    return QDialog::event(event);
}

bool TfrmAlerts::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        splitColumns();
    return QDialog::eventFilter(watched, event);
}

} // namespace stockharbour
