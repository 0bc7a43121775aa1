#pragma once

#include <QDialog>

namespace stockharbour {

class TPortfolio;
class TPriceEdit;

// "Edit Cash Reserve": the portfolio's cash value, set directly or moved by
// an amount with Add and Subtract; OK stores it.
class TdlgCashReserve : public QDialog {
    Q_OBJECT
public:
    explicit TdlgCashReserve(TPortfolio &portfolio, QWidget *parent = nullptr);
    void accept() override;

private:
    void shift(int sign);

    TPortfolio &m_portfolio;
    TPriceEdit *m_current;
    TPriceEdit *m_amount;
    bool m_shifting = false;
};

} // namespace stockharbour
