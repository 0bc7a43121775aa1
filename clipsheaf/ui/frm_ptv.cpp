/*
 * A tool window that lists a category's items, with a check box on each text row, for choosing
 * which items change together. m_filling marks changes made by code so that the list's own signals
 * don't echo them. setItems and setCurrentRow stay silent, while setTicked sets the state quietly
 * and then emits tickChanged itself. A user's click or change of current row emits rowClicked with
 * the row index.
 */
#include "clipsheaf/ui/frm_ptv.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace clipsheaf {

TfrmPTV::TfrmPTV(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("TfrmPTV"));
    setWindowTitle(QStringLiteral("Category Items"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tick the items to change together:")));
    top->addStretch();
    // The window manager owns the caption bar here, so the "Options" button
    // sits at the top right of the window instead.
    m_options = new QToolButton;
    m_options->setObjectName(QStringLiteral("btnOptions"));
    m_options->setText(QStringLiteral("Options"));
    QFont bold = m_options->font();
    bold.setBold(true);
    m_options->setFont(bold);
    m_options->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_options);
    menu->addAction(QStringLiteral("&Select All"), this, &TfrmPTV::selectAll);
    menu->addAction(QStringLiteral("&Invert Selection"), this, &TfrmPTV::invertSelection);
    menu->addAction(QStringLiteral("&Help"), this, &TfrmPTV::helpRequested);
    m_options->setMenu(menu);
    top->addWidget(m_options);
    layout->addLayout(top);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("lstItems"));
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit rowClicked(m_list->row(item)); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means there is no current row and is not passed on.
        if (!m_filling && row >= 0)
            emit rowClicked(row);
    });
    connect(m_list, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            emit tickChanged();
    });
    resize(240, 300);
}

void TfrmPTV::setItems(const QStringList &aliases, const QList<bool> &images)
{
    m_filling = true;
    m_list->clear();
    for (int i = 0; i < aliases.size(); ++i) {
        auto *item = new QListWidgetItem(aliases[i], m_list);
        // QList::value gives false past the end, so rows beyond a short images list stay tickable.
        if (images.value(i)) {
            // Clearing the check-state data removes the check box itself from picture rows, not
            // just the ability to tick it.
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            item->setData(Qt::CheckStateRole, QVariant());
        } else {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    m_filling = false;
}

QList<int> TfrmPTV::tickedRows() const
{
    QList<int> rows;
    for (int i = 0; i < m_list->count(); ++i)
        if (isTicked(i))
            rows << i;
    return rows;
}

bool TfrmPTV::isTicked(int row) const
{
    const QListWidgetItem *item = m_list->item(row);
    // A row outside the list or a picture row reads as unticked.
    return item && (item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked;
}

void TfrmPTV::setTicked(int row, bool ticked)
{
    QListWidgetItem *item = m_list->item(row);
    if (!item || !(item->flags() & Qt::ItemIsUserCheckable))
        return;
    m_filling = true;
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    emit tickChanged();
}

void TfrmPTV::untickAll()
{
    for (int i = 0; i < m_list->count(); ++i)
        setTicked(i, false);
}

void TfrmPTV::selectAll()
{
    for (int i = 0; i < m_list->count(); ++i)
        setTicked(i, true);
}

void TfrmPTV::invertSelection()
{
    // Picture rows stay as they are because setTicked ignores them. Each text row emits its own
    // tickChanged.
    for (int i = 0; i < m_list->count(); ++i)
        setTicked(i, !isTicked(i));
}

void TfrmPTV::setCurrentRow(int row)
{
    m_filling = true;
    m_list->setCurrentRow(row);
    m_filling = false;
}

} // namespace clipsheaf
