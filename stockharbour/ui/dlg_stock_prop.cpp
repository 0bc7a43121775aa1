/*
 * Edits one position's symbol, name, group, buy and sell data, comment and price alerts, either
 * for an existing item or in an add mode that creates one item after another. In add mode a blank
 * item is added to the portfolio at construction, and releaseUnsaved deletes it again on Close or
 * destruction unless store has marked it stored. updateState recomputes the shown status from the
 * entries and enables OK or Add only with a symbol. store validates the dates and passes every
 * field to StockOperations::applyProperties. After each successful Add, an optional symbol check
 * and refresh run, and a fresh item that inherits the group replaces the stored one.
 */
#include "stockharbour/ui/dlg_stock_prop.h"

#include "stockharbour/model/portfolio.h"
#include "stockharbour/model/stock_group.h"
#include "stockharbour/model/stock_operations.h"
#include "stockharbour/ui/amount_spin_edit.h"
#include "stockharbour/ui/date_edit.h"
#include "stockharbour/ui/dialog_help.h"
#include "stockharbour/ui/dlg_stock_groups.h"
#include "stockharbour/ui/frm_calculator.h"
#include "stockharbour/ui/price_edit.h"
#include "stockharbour/ui/web_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace stockharbour {

namespace {

// Placeholder name for new items; symbolLeft treats it as untouched and replaces it with the
// symbol.
const QString kNewItemName = QStringLiteral("New Stock Item");

// The current local time in the model's date type, used for both status and applying.
TDateTime now()
{
    return toDateTime(QDateTime::currentDateTime());
}

QString statusText(TStockStatus status)
{
    // Watch items show an empty status.
    switch (status) {
    case sidBought:
        return QStringLiteral("Bought");
    case sidSold:
        return QStringLiteral("Sold");
    case sidWatch:
        break;
    }
    return {};
}

template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TdlgStockProp::TdlgStockProp(TPortfolio &portfolio, TStockItem &item, TStockGroupList &groups, QWidget *parent) :
    QDialog(parent), m_portfolio(portfolio), m_groups(groups), m_item(&item), m_newMode(false)
{
    build();
    fillFromItem();
}

TdlgStockProp::TdlgStockProp(TPortfolio &portfolio, TStockGroupList &groups, QWidget *parent) :
    QDialog(parent), m_portfolio(portfolio), m_groups(groups), m_item(portfolio.addStock()), m_newMode(true)
{
    build();
    fillFromItem();
}

TdlgStockProp::~TdlgStockProp()
{
    // Removes an unsaved new item when the dialog is destroyed without a successful Add.
    releaseUnsaved();
}

void TdlgStockProp::releaseUnsaved()
{
    // Only an add-mode item not yet stored is removed. indexOf guards against an item that is no
    // longer in the portfolio.
    if (!m_newMode || m_itemStored || !m_item)
        return;
    const int index = m_portfolio.indexOf(m_item);
    if (index >= 0)
        m_portfolio.deleteAt(index);
    // Nulled so a second call, such as Close followed by the destructor, does nothing.
    m_item = nullptr;
}

void TdlgStockProp::build()
{
    setObjectName(QStringLiteral("dlgStockProp"));
    setWindowTitle(m_newMode ? kNewItemName : QStringLiteral("Stock Properties"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QGridLayout;
    m_symbol = named(new QLineEdit(this), "edtSymbol");
    // Symbols are limited to 10 characters.
    m_symbol->setMaxLength(10);
    m_status = named(new QLabel(this), "lblStatus");
    m_status->setFrameShape(QFrame::Panel);
    m_status->setFrameShadow(QFrame::Sunken);
    m_status->setMinimumWidth(80);
    m_name = named(new QLineEdit(this), "edtName");
    m_group = named(new QComboBox(this), "lstGroup");
    auto *groupsButton = named(new QToolButton(this), "btnGroups");
    groupsButton->setText(QStringLiteral("..."));
    groupsButton->setToolTip(QStringLiteral("Edit stock groups"));
    auto addLabel = [this, top](const QString &text, QWidget *buddy, int row, int column) {
        auto *label = new QLabel(text, this);
        label->setBuddy(buddy);
        top->addWidget(label, row, column);
    };
    addLabel(QStringLiteral("S&ymbol:"), m_symbol, 0, 0);
    top->addWidget(m_symbol, 0, 1);
    addLabel(QStringLiteral("Status:"), m_status, 0, 2);
    top->addWidget(m_status, 0, 3, 1, 2);
    addLabel(QStringLiteral("&Name:"), m_name, 1, 0);
    top->addWidget(m_name, 1, 1, 1, 4);
    addLabel(QStringLiteral("&Group:"), m_group, 2, 0);
    top->addWidget(m_group, 2, 1, 1, 3);
    top->addWidget(groupsButton, 2, 4);
    layout->addLayout(top);

    m_pages = named(new QTabWidget(this), "pgcPages");
    // Properties
    auto *properties = new QWidget;
    auto *propLayout = new QGridLayout(properties);
    auto *bought = named(new QGroupBox(QStringLiteral("Bought"), properties), "grpBought");
    auto *boughtForm = new QFormLayout(bought);
    m_shares = named(new AmountSpinEdit(bought), "edtShares");
    // Zero shares show as a blank field.
    m_shares->setBlankZero(true);
    m_buyPrice = named(new TStockPriceEdit(bought), "edtBuyPrice");
    m_buyDate = named(new DateEdit(bought), "edtBuyDate");
    m_buyFee = named(new TPriceEdit(bought), "edtBuyFee");
    m_dividend = named(new TPriceEdit(bought), "edtDividend");
    boughtForm->addRow(QStringLiteral("S&hares:"), m_shares);
    boughtForm->addRow(QStringLiteral("&Price:"), m_buyPrice);
    boughtForm->addRow(QStringLiteral("&Date:"), m_buyDate);
    boughtForm->addRow(QStringLiteral("&Fee:"), m_buyFee);
    boughtForm->addRow(QStringLiteral("Di&vidend:"), m_dividend);
    auto *sold = named(new QGroupBox(QStringLiteral("Sold"), properties), "grpSold");
    auto *soldForm = new QFormLayout(sold);
    m_sellPrice = named(new TStockPriceEdit(sold), "edtSellPrice");
    m_sellDate = named(new DateEdit(sold), "edtSellDate");
    m_sellFee = named(new TPriceEdit(sold), "edtSellFee");
    soldForm->addRow(QStringLiteral("P&rice:"), m_sellPrice);
    soldForm->addRow(QStringLiteral("Da&te:"), m_sellDate);
    soldForm->addRow(QStringLiteral("F&ee:"), m_sellFee);
    m_cash = named(new QCheckBox(QStringLiteral("&Adjust cash reserve"), properties), "chkCash");
    // Adjusting the cash reserve is on by default.
    m_cash->setChecked(true);
    propLayout->addWidget(bought, 0, 0, 2, 1);
    propLayout->addWidget(sold, 0, 1);
    auto *cashRow = new QHBoxLayout;
    cashRow->addWidget(m_cash);
    cashRow->addWidget(new QLabel(QStringLiteral("if needed"), properties));
    cashRow->addStretch();
    propLayout->addLayout(cashRow, 1, 1, Qt::AlignTop);
    m_pages->addTab(properties, QStringLiteral("Properties"));
    // Comments
    auto *comments = new QWidget;
    auto *commentLayout = new QVBoxLayout(comments);
    m_comment = named(new QPlainTextEdit(comments), "memComment");
    auto *commentLabel =
        new QLabel(QStringLiteral("Enter your comments about this stock or mutual fund here:"), comments);
    commentLayout->addWidget(commentLabel);
    commentLayout->addWidget(m_comment);
    m_pages->addTab(comments, QStringLiteral("Comments"));
    // Alerts
    auto *alerts = new QWidget;
    auto *alertLayout = new QGridLayout(alerts);
    auto alertRow = [this, alerts, alertLayout](int row, const char *boxName, const char *editName, const QString &text,
                                                QCheckBox *&box, QLabel *&label, TStockPriceEdit *&edit) {
        box = named(new QCheckBox(alerts), boxName);
        label = new QLabel(text, alerts);
        label->setWordWrap(true);
        // Clicks on the long alert texts reach eventFilter, which toggles the matching checkbox.
        label->installEventFilter(this);
        edit = named(new TStockPriceEdit(alerts), editName);
        alertLayout->addWidget(box, row, 0, Qt::AlignTop);
        alertLayout->addWidget(label, row, 1);
        alertLayout->addWidget(edit, row + 1, 1, Qt::AlignLeft);
        // Each alert's price field is enabled only while its checkbox is checked.
        connect(box, &QCheckBox::toggled, edit, &QWidget::setEnabled);
    };
    alertRow(
        0, "chkWarnBelow", "edtWarnBelow",
        QStringLiteral(
            "Receive warning when price of this item drops below certain value. Type the appropriate value below."),
        m_warnBelowOn, m_warnBelowText, m_warnBelow);
    alertRow(
        2, "chkWarnAbove", "edtWarnAbove",
        QStringLiteral(
            "Receive warning when price of this item climbs above certain value. Type the appropriate value below."),
        m_warnAboveOn, m_warnAboveText, m_warnAbove);
    auto *note =
        new QLabel(QStringLiteral("Note: You can configure the exact alert action in the Options dialog box."), alerts);
    note->setWordWrap(true);
    alertLayout->addWidget(note, 4, 0, 1, 2);
    alertLayout->setRowStretch(5, 1);
    alertLayout->setColumnStretch(1, 1);
    m_pages->addTab(alerts, QStringLiteral("Alerts"));
    layout->addWidget(m_pages);

    auto *buttons = new QDialogButtonBox(this);
    // In add mode Add is an ActionRole button, so it never emits accepted; it calls addClicked
    // directly, and Close rejects.
    if (m_newMode) {
        m_add = named(buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::ActionRole), "btnAdd");
        m_add->setDefault(true);
        named(buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole), "btnClose");
        connect(m_add, &QPushButton::clicked, this, &TdlgStockProp::addClicked);
    } else {
        m_ok = named(buttons->addButton(QDialogButtonBox::Ok), "btnOK");
        named(buttons->addButton(QDialogButtonBox::Cancel), "btnCancel");
    }
    // Add mode and property editing open different help topics.
    DialogHelp::addHelpButton(buttons, this, m_newMode ? 10015 : 10020);
    auto *calculator =
        named(buttons->addButton(QStringLiteral("Calculator"), QDialogButtonBox::ActionRole), "btnCalculator");
    calculator->setAutoDefault(false);
    connect(calculator, &QPushButton::clicked, this, [this] {
        // At most one calculator per dialog: an existing child window is reused and brought to the
        // front.
        auto *window = findChild<TfrmCalculator *>();
        if (!window)
            window = new TfrmCalculator(this);
        window->show();
        window->raise();
    });
    if (m_newMode) {
        auto *lookup = named(buttons->addButton(QStringLiteral("&Lookup"), QDialogButtonBox::ActionRole), "btnLookup");
        lookup->setAutoDefault(false);
        connect(lookup, &QPushButton::clicked, this, [this] { WebPages::symbolLookup(this); });
    }
    // accept itself sends add mode to addClicked, so an accept that does not come from a button
    // still stores and adds.
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgStockProp::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TdlgStockProp::reject);
    layout->addWidget(buttons);

    // Same upper-casing as the other symbol fields: textEdited skips programmatic changes, and the
    // cursor is restored after setText.
    connect(m_symbol, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int cursor = m_symbol->cursorPosition();
        m_symbol->setText(text.toUpper());
        m_symbol->setCursorPosition(cursor);
    });
    // Every symbol change, including the upper-casing setText, re-gates OK or Add.
    connect(m_symbol, &QLineEdit::textChanged, this, &TdlgStockProp::updateState);
    connect(m_symbol, &QLineEdit::editingFinished, this, &TdlgStockProp::symbolLeft);
    connect(m_name, &QLineEdit::editingFinished, this, &TdlgStockProp::nameLeft);
    connect(groupsButton, &QToolButton::clicked, this, &TdlgStockProp::openGroups);
    // Shares, both prices and both dates determine the status, so a change to any of them
    // recomputes it.
    for (QDoubleSpinBox *edit : {static_cast<QDoubleSpinBox *>(m_shares), static_cast<QDoubleSpinBox *>(m_buyPrice),
                                 static_cast<QDoubleSpinBox *>(m_sellPrice)})
        connect(edit, &QDoubleSpinBox::valueChanged, this, &TdlgStockProp::updateState);
    connect(m_buyDate, &DateEdit::valueChanged, this, &TdlgStockProp::updateState);
    connect(m_sellDate, &DateEdit::valueChanged, this, &TdlgStockProp::updateState);
    resize(480, sizeHint().height());
}

void TdlgStockProp::fillFromItem()
{
    const TStockItem &item = *m_item;
    // An item with neither symbol nor name counts as new, as a fresh add-mode item does. Its
    // fields load as zeros and blanks, and the name shows the placeholder.
    const bool existing = !item.Symbol.isEmpty() || !item.StockName.isEmpty();
    // The status at open is kept so applyProperties can compare it with the status of the new
    // entries.
    m_statusAtOpen = item.Status();
    m_symbol->setText(item.Symbol);
    m_name->setText(existing ? item.StockName : kNewItemName);
    refillGroups(item.Group);
    m_shares->setValue(existing ? item.Amount : 0);
    m_buyPrice->setCurrency(existing ? item.BuyPrice : Currency());
    m_buyDate->setValue(existing ? item.BuyDate : 0);
    m_buyFee->setCurrency(existing ? item.BuyFees : Currency());
    m_dividend->setCurrency(existing ? item.Dividend : Currency());
    m_sellPrice->setCurrency(existing ? item.SellPrice : Currency());
    m_sellDate->setValue(existing ? item.SellDate : 0);
    m_sellFee->setCurrency(existing ? item.SellFees : Currency());
    m_comment->setPlainText(existing ? item.Comment : QString());
    m_warnBelow->setCurrency(existing ? item.WarnBelow : Currency());
    m_warnAbove->setCurrency(existing ? item.WarnAbove : Currency());
    // An alert loads as on exactly when its stored price is nonzero.
    m_warnBelowOn->setChecked(existing && item.WarnBelow.raw != 0);
    m_warnAboveOn->setChecked(existing && item.WarnAbove.raw != 0);
    // Set directly because toggled does not fire when the check state stays the same, for example
    // unchecked before and after.
    m_warnBelow->setEnabled(m_warnBelowOn->isChecked());
    m_warnAbove->setEnabled(m_warnAboveOn->isChecked());
    updateState();
    m_symbol->setFocus();
}

void TdlgStockProp::refillGroups(int selectId)
{
    m_group->clear();
    for (int i = 0; i < m_groups.count(); ++i)
        m_group->addItem(m_groups.group(i)->Name, m_groups.group(i)->ID);
    // An ID missing from the list gives index -1, leaving no group selected.
    m_group->setCurrentIndex(m_group->findData(selectId));
}

void TdlgStockProp::updateState()
{
    StockOperations::PropertiesEntry entry;
    entry.amount = m_shares->value();
    entry.buyPrice = m_buyPrice->currency();
    entry.buyDate = m_buyDate->value();
    entry.sellPrice = m_sellPrice->currency();
    entry.sellDate = m_sellDate->value();
    // NaN dates count as 0 for the status calculation only.
    if (std::isnan(entry.buyDate))
        entry.buyDate = 0;
    if (std::isnan(entry.sellDate))
        entry.sellDate = 0;
    const TStockStatus status = StockOperations::entryStatus(entry, now());
    m_status->setText(statusText(status));
    // The buy price shows blank for zero only on watch items, and the sell price on anything not
    // sold.
    m_buyPrice->setBlankZero(status == sidWatch);
    m_sellPrice->setBlankZero(status != sidSold);
    // Only a non-empty symbol is required; the status does not affect the buttons.
    const bool haveSymbol = !m_symbol->text().isEmpty();
    if (m_ok)
        m_ok->setEnabled(haveSymbol);
    if (m_add)
        m_add->setEnabled(haveSymbol);
}

void TdlgStockProp::symbolLeft()
{
    // Only the placeholder is replaced; for example, leaving the symbol "ABC" with the name "New
    // Stock Item" sets the name to "ABC".
    if (m_name->text() == kNewItemName && !m_symbol->text().isEmpty())
        m_name->setText(m_symbol->text());
}

void TdlgStockProp::nameLeft()
{
    const QString name = m_name->text().trimmed();
    // A name of at most 4 characters fills an empty symbol; for example, "ibm" becomes "IBM".
    if (m_symbol->text().isEmpty() && !name.isEmpty() && name.size() <= 4)
        m_symbol->setText(name.toUpper());
}

bool TdlgStockProp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_warnBelowText)
            m_warnBelowOn->toggle();
        else if (watched == m_warnAboveText)
            m_warnAboveOn->toggle();
    }
    // The event is passed on, so the labels still receive the release.
    return QDialog::eventFilter(watched, event);
}

bool TdlgStockProp::store()
{
    if (m_symbol->text().isEmpty())
        return false;
    // The Properties tab is brought up first so that a failing date check concerns a visible
    // field.
    m_pages->setCurrentIndex(0);
    // The sell date is checked only after the buy date passes.
    if (!passesDateCheck(m_buyDate, this) || !passesDateCheck(m_sellDate, this))
        return false;
    StockOperations::PropertiesEntry entry;
    entry.name = m_name->text();
    entry.symbol = m_symbol->text();
    entry.comment = m_comment->toPlainText();
    entry.warnBelowOn = m_warnBelowOn->isChecked();
    entry.warnBelow = m_warnBelow->currency();
    entry.warnAboveOn = m_warnAboveOn->isChecked();
    entry.warnAbove = m_warnAbove->currency();
    entry.amount = m_shares->value();
    entry.buyPrice = m_buyPrice->currency();
    // Unlike updateState, the dates are passed on as read, without replacing NaN.
    entry.buyDate = m_buyDate->value();
    entry.buyFees = m_buyFee->currency();
    entry.dividend = m_dividend->currency();
    entry.sellPrice = m_sellPrice->currency();
    entry.sellDate = m_sellDate->value();
    entry.sellFees = m_sellFee->currency();
    // -1 means no group is selected.
    entry.group = m_group->currentIndex() >= 0 ? m_group->currentData().toInt() : -1;
    entry.adjustCash = m_cash->isChecked();
    // The item is marked stored before applying, so even after a fault releaseUnsaved keeps it.
    m_itemStored = true;
    try {
        StockOperations::applyProperties(*m_item, entry, m_statusAtOpen, now());
    } catch (const std::exception &fault) {
        // The position keeps what was stored before the fault.
        QMessageBox::critical(this, QStringLiteral("Error!"), QString::fromLocal8Bit(fault.what()));
        // On a fault the dialog stays open for correction.
        return false;
    }
    return true;
}

void TdlgStockProp::accept()
{
    if (m_newMode) {
        addClicked();
        return;
    }
    // The dialog closes only when store succeeded.
    if (store())
        QDialog::accept();
}

void TdlgStockProp::reject()
{
    releaseUnsaved();
    // Closing after one or more successful Adds reports Accepted so the caller refreshes.
    if (m_added > 0)
        QDialog::accept(); // the caller refreshes for the positions added
    else
        QDialog::reject();
}

void TdlgStockProp::addClicked()
{
    if (!m_add || !m_add->isEnabled())
        return;
    // An item that failed the symbol check is already stored. Retrying Add on it must not count it
    // a second time.
    const bool firstTry = !m_itemStored;
    if (!store())
        return;
    if (firstTry)
        ++m_added;
    // A rejected symbol leaves the stored item in the portfolio and returns focus to the symbol
    // field for correction.
    if (m_symbolCheck && !m_symbolCheck(*m_item)) {
        m_symbol->setFocus();
        m_symbol->selectAll();
        return;
    }
    if (m_refresh)
        m_refresh();
    // The next blank item inherits the group of the one just added.
    const int group = m_item->Group;
    m_item = m_portfolio.addStock();
    // Reset so the new blank item is released if the dialog closes without another Add.
    m_itemStored = false;
    m_item->Group = group;
    fillFromItem();
}

void TdlgStockProp::openGroups()
{
    const int current = m_group->currentIndex() >= 0 ? m_group->currentData().toInt() : -1;
    TdlgStockGroups dialog(m_groups, current, this);
    // The group editor applies its changes only on OK, and the combo is rebuilt either way. OK
    // selects the editor's chosen group, otherwise the previous one is kept, and an ID that no
    // longer exists leaves none selected.
    if (dialog.exec() == QDialog::Accepted)
        refillGroups(dialog.selectedGroupId());
    else
        refillGroups(current);
}

} // namespace stockharbour
