#pragma once

#include <QDialog>

class QPushButton;

namespace stockharbour {

class TPriceEdit;
class TStockItem;

// "Dividends": adds a received dividend to a position's total; the cash
// reserve is left alone.
class TdlgDividends : public QDialog {
    Q_OBJECT
public:
    explicit TdlgDividends(TStockItem &item, QWidget *parent = nullptr);
    QPushButton *okButton() const { return m_ok; }
    void accept() override;

private:
    TStockItem &m_item;
    TPriceEdit *m_received;
    TPriceEdit *m_total;
    QPushButton *m_ok;
};

} // namespace stockharbour
