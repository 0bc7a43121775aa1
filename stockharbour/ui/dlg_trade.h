#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace stockharbour {

class AmountSpinEdit;
class DateEdit;
class TPortfolioList;
class TPriceEdit;
class TStockItem;
class TStockPriceEdit;

// The common form of "Buy Stocks" and "Sell Stocks": shares, date, price,
// fee, the target portfolio and the cash-reserve box. OK passes the date
// check, books the trade, and moves the (sold) position to the chosen
// portfolio.
class TdlgTrade : public QDialog {
    Q_OBJECT
public:
    // The position as it ends up (the sold part after a division).
    TStockItem *resultItem() const { return m_result; }
    QPushButton *okButton() const { return m_ok; }
    void accept() override;

protected:
    TdlgTrade(TPortfolioList &portfolios, TStockItem &item, bool selling, QWidget *parent);

private:
    void updateOk();

    TPortfolioList &m_portfolios;
    TStockItem &m_item;
    TStockItem *m_result = nullptr;
    bool m_selling;
    AmountSpinEdit *m_shares;
    DateEdit *m_date;
    TStockPriceEdit *m_price;
    TPriceEdit *m_fee;
    QComboBox *m_target;
    QCheckBox *m_cash;
    QPushButton *m_ok;
};

} // namespace stockharbour
