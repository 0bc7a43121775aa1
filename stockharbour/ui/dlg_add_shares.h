#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace stockharbour {

class AmountSpinEdit;
class TPriceEdit;
class TStockItem;
class TStockPriceEdit;

// "Add Shares": buys more of a bought position; the buy price becomes the
// average, the buy date stays, and the cash reserve can pay for it.
class TdlgAddShares : public QDialog {
    Q_OBJECT
public:
    explicit TdlgAddShares(TStockItem &item, QWidget *parent = nullptr);
    QPushButton *okButton() const { return m_ok; }
    void accept() override;

private:
    TStockItem &m_item;
    AmountSpinEdit *m_shares;
    TStockPriceEdit *m_price;
    TPriceEdit *m_fee;
    QCheckBox *m_cash;
    QPushButton *m_ok;
};

} // namespace stockharbour
