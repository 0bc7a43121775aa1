#pragma once

#include "stockharbour/model/stock_item.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace stockharbour {

class AmountSpinEdit;
class DateEdit;
class TPortfolio;
class TPriceEdit;
class TStockGroupList;
class TStockPriceEdit;

// Edits every stored field of one position ("Stock Properties"), or enters
// new positions into a portfolio one after another ("New Stock Item", Add
// and Close). OK and Add pass the date check first and book the cash
// reserve when the status changes with the box checked.
class TdlgStockProp : public QDialog {
    Q_OBJECT
public:
    // Edit mode: `item` belongs to `portfolio`.
    TdlgStockProp(TPortfolio &portfolio, TStockItem &item, TStockGroupList &groups, QWidget *parent = nullptr);
    // New mode: the dialog creates the position in `portfolio` and removes
    // it again unless it was added; positions added with Add stay.
    TdlgStockProp(TPortfolio &portfolio, TStockGroupList &groups, QWidget *parent = nullptr);
    ~TdlgStockProp() override;

    // The single-symbol check run by Add: true to go on (the caller's quote
    // updater fills the row); without one every symbol is accepted.
    void setSymbolCheck(std::function<bool(TStockItem &)> check) { m_symbolCheck = std::move(check); }
    // Called after each Add so the main grid shows the new row.
    void setRefresh(std::function<void()> refresh) { m_refresh = std::move(refresh); }
    // The position in the dialog (in new mode the one being entered).
    TStockItem *item() const { return m_item; }
    // Positions stored by Add (new mode).
    int addedCount() const { return m_added; }
    bool isNewMode() const { return m_newMode; }
    QPushButton *addButton() const { return m_add; }

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void fillFromItem();
    void refillGroups(int selectId);
    void updateState();
    void symbolLeft();
    void nameLeft();
    // Date check, then store; false when the dialog stays open.
    bool store();
    void addClicked();
    void openGroups();
    void releaseUnsaved();

    TPortfolio &m_portfolio;
    TStockGroupList &m_groups;
    TStockItem *m_item;
    bool m_newMode;
    bool m_itemStored = false;
    int m_added = 0;
    TStockStatus m_statusAtOpen = sidWatch;
    std::function<bool(TStockItem &)> m_symbolCheck;
    std::function<void()> m_refresh;

    QLineEdit *m_symbol = nullptr;
    QLabel *m_status = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_group = nullptr;
    QTabWidget *m_pages = nullptr;
    AmountSpinEdit *m_shares = nullptr;
    TStockPriceEdit *m_buyPrice = nullptr;
    DateEdit *m_buyDate = nullptr;
    TPriceEdit *m_buyFee = nullptr;
    TPriceEdit *m_dividend = nullptr;
    TStockPriceEdit *m_sellPrice = nullptr;
    DateEdit *m_sellDate = nullptr;
    TPriceEdit *m_sellFee = nullptr;
    QCheckBox *m_cash = nullptr;
    QPlainTextEdit *m_comment = nullptr;
    QCheckBox *m_warnBelowOn = nullptr;
    QLabel *m_warnBelowText = nullptr;
    TStockPriceEdit *m_warnBelow = nullptr;
    QCheckBox *m_warnAboveOn = nullptr;
    QLabel *m_warnAboveText = nullptr;
    TStockPriceEdit *m_warnAbove = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_add = nullptr;
};

} // namespace stockharbour
