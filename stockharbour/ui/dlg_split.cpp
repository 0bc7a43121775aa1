/*
 * Asks for a stock split as new-for-old share counts and a date, then applies it to one position.
 * OK stays disabled while both counts are equal, because a 1-for-1 ratio changes nothing. accept
 * checks that state again and validates the date while allowing future dates. It then hands the
 * work to StockOperations::split through DialogParts::applyChange.
 */
#include "stockharbour/ui/dlg_split.h"

#include "stockharbour/model/stock_operations.h"
#include "stockharbour/ui/date_edit.h"
#include "stockharbour/ui/dialog_parts.h"
#include "stockharbour/ui/link_label.h"
#include "stockharbour/ui/web_pages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

namespace stockharbour {

TdlgSplit::TdlgSplit(TStockItem &item, QWidget *parent) : QDialog(parent), m_item(item)
{
    setObjectName(QStringLiteral("dlgSplit"));
    setWindowTitle(QStringLiteral("Stock Split"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Stock Split Ratio && Date"), this);
    auto *form = new QFormLayout(group);
    auto spin = [group](const char *name) {
        auto *box = new QSpinBox(group);
        box->setObjectName(QString::fromLatin1(name));
        // Both counts start at 1 and cannot go below it, so neither side of the ratio is ever
        // zero.
        box->setRange(1, INT_MAX);
        box->setValue(1);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    m_new = spin("edtNew");
    m_old = spin("edtOld");
    m_date = new DateEdit(group);
    m_date->setObjectName(QStringLiteral("edtSplitDate"));
    form->addRow(QStringLiteral("&New stocks:"), m_new);
    form->addRow(QStringLiteral("&Old stocks:"), m_old);
    form->addRow(QStringLiteral("Split &Date:"), m_date);
    auto *linkRow = new QHBoxLayout;
    linkRow->addWidget(new QLabel(QStringLiteral("Look up the exact date of the split:"), group));
    auto *calendar = new TLinkLabel(QStringLiteral("Splits Calendar"), group);
    calendar->setObjectName(QStringLiteral("lnkSplits"));
    // The link target comes from the configured hosts, like the other web pages.
    calendar->setToolTip(QStringLiteral("Yahoo Splits Calendar"));
    calendar->setHref(WebPages::hosts().splitsCalendar);
    linkRow->addWidget(calendar);
    linkRow->addStretch();
    form->addRow(linkRow);
    layout->addWidget(group);
    // The returned OK button is kept so its enabled state can gate accept.
    m_ok = DialogParts::addOkCancelHelp(this, layout, 10080);
    // For example, 2 new for 1 old enables OK, while 3 for 3 disables it.
    auto update = [this] { m_ok->setEnabled(m_new->value() != m_old->value()); };
    connect(m_new, &QSpinBox::valueChanged, this, update);
    connect(m_old, &QSpinBox::valueChanged, this, update);
    // Called once so OK starts disabled with both counts at 1.
    update();
    m_new->setFocus();
    m_new->selectAll();
}

void TdlgSplit::accept()
{
    // accept can be reached without clicking OK, so the disabled state is checked again here.
    if (!m_ok->isEnabled())
        return;
    // An announced split may lie ahead; only dates that cannot be are refused.
    if (!passesDateCheck(m_date, this, {}, true))
        return;
    // accept never calls QDialog::accept itself, so closing after the split is left to
    // applyChange. The lambda reads the spin boxes and date at the time it runs.
    DialogParts::applyChange(this,
                             [&] { StockOperations::split(m_item, m_new->value(), m_old->value(), m_date->value()); });
}

} // namespace stockharbour
