/*
 * Edits the list of online trading sites in a two-column grid loaded from the settings, with one
 * row marked as default in bold. Side buttons add, delete, open and mark rows, and updateButtons
 * keeps them in step with the current cell and its text. m_default tracks the bold row through
 * deletions. On OK every row and the default index go through WebLinks::rebuildTradeSites, whose
 * result replaces the stored list and default.
 */
#include "stockharbour/ui/dlg_trade_sites.h"

#include "stockharbour/model/web_links.h"
#include "stockharbour/storage/settings_store.h"
#include "stockharbour/ui/dialog_parts.h"
#include "stockharbour/ui/web_pages.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace stockharbour {

TdlgTradeSites::TdlgTradeSites(TSettingsStore &settings, QWidget *parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("dlgTradeSites"));
    setWindowTitle(QStringLiteral("Edit online trading sites list"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Online trading sites list"), this);
    auto *groupLayout = new QHBoxLayout(group);
    m_grid = new QTableWidget(0, 2, group);
    m_grid->setObjectName(QStringLiteral("grdSites"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Client Login URL")});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->viewport()->installEventFilter(this);
    groupLayout->addWidget(m_grid, 1);
    auto *side = new QVBoxLayout;
    auto button = [this, side](const QString &text, const char *name) {
        return DialogParts::addSideButton(this, side, text, name);
    };
    QPushButton *add = button(QStringLiteral("&New"), "btnNew");
    m_delete = button(QStringLiteral("D&elete"), "btnDelete");
    m_visit = button(QStringLiteral("&Visit"), "btnVisit");
    m_setDefault = button(QStringLiteral("Set as default"), "btnDefault");
    side->addStretch();
    groupLayout->addLayout(side);
    layout->addWidget(group);
    DialogParts::addOkCancelHelp(this, layout, 10140);

    QStringList sites = settings.tradeSites;
    int defaultIndex = settings.config.DefaultTradeSite;
    // An empty stored list falls back to the built-in sites, and the stored default index is
    // ignored so the first row becomes default.
    if (sites.isEmpty()) {
        sites = TSettingsStore::defaultTradeSites();
        defaultIndex = -1;
    }
    for (const WebLinks::TradeSite &site : WebLinks::parseTradeSites(sites))
        addRow(site.name, site.address);
    // A default outside the loaded rows, e.g. 5 with three rows, falls back to row 0.
    markDefault(defaultIndex >= 0 && defaultIndex < m_grid->rowCount() ? defaultIndex : 0);

    connect(add, &QPushButton::clicked, this, [this] {
        // The new row is appended, made current and its name cell opened for editing so the user
        // can type at once.
        addRow({}, {});
        const int row = m_grid->rowCount() - 1;
        m_grid->setCurrentCell(row, 0);
        m_grid->editItem(m_grid->item(row, 0));
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        const int row = m_grid->currentRow();
        if (row < 0)
            return;
        // The last remaining row is blanked instead of removed, so the grid never becomes empty;
        // m_default is left as it was.
        if (m_grid->rowCount() == 1) {
            m_grid->item(0, 0)->setText({});
            m_grid->item(0, 1)->setText({});
        } else {
            m_grid->removeRow(row);
            // The default follows the deletion: removing the default row moves it to row 0,
            // removing a row above it shifts it up by one, e.g. default 3 after deleting row 1
            // becomes 2.
            if (m_default == row)
                m_default = 0;
            else if (m_default > row)
                --m_default;
            markDefault(m_default);
        }
        updateButtons();
    });
    // Visit opens whatever the address cell holds; updateButtons enables it only while that text
    // is not blank.
    connect(m_visit, &QPushButton::clicked, this, [this] { WebPages::open(cell(m_grid->currentRow(), 1)); });
    connect(m_setDefault, &QPushButton::clicked, this, [this] { markDefault(m_grid->currentRow()); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, &TdlgTradeSites::updateButtons);
    // Editing a cell re-runs updateButtons, so Visit turns on as soon as an address is typed.
    connect(m_grid, &QTableWidget::itemChanged, this, &TdlgTradeSites::updateButtons);
    m_grid->setCurrentCell(0, 0);
    resize(560, 320);
    updateButtons();
}

void TdlgTradeSites::addRow(const QString &name, const QString &address)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    m_grid->setItem(row, 0, new QTableWidgetItem(name));
    m_grid->setItem(row, 1, new QTableWidgetItem(address));
}

QString TdlgTradeSites::cell(int row, int column) const
{
    // A negative row, as currentRow() gives with nothing current, yields an empty string instead
    // of an item lookup.
    const QTableWidgetItem *item = row >= 0 ? m_grid->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

void TdlgTradeSites::markDefault(int row)
{
    if (row < 0)
        return;
    m_default = row;
    // addRow creates both items for every row, which this loop relies on when it reads each cell's
    // font.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem *item = m_grid->item(r, c);
            QFont font = item->font();
            font.setBold(r == row);
            item->setFont(font);
        }
}

void TdlgTradeSites::updateButtons()
{
    const int row = m_grid->currentRow();
    m_delete->setEnabled(row >= 0);
    m_setDefault->setEnabled(row >= 0);
    m_visit->setEnabled(!cell(row, 1).trimmed().isEmpty());
}

bool TdlgTradeSites::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        m_grid->setColumnWidth(0, m_grid->viewport()->width() / 4);
    return QDialog::eventFilter(watched, event);
}

void TdlgTradeSites::accept()
{
    std::vector<WebLinks::TradeSite> rows;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        rows.push_back({cell(r, 0), cell(r, 1)});
    const WebLinks::TradeSiteList list = WebLinks::rebuildTradeSites(rows, m_default);
    m_settings.tradeSites = list.entries;
    m_settings.config.DefaultTradeSite = list.defaultIndex;
    QDialog::accept();
}

} // namespace stockharbour
