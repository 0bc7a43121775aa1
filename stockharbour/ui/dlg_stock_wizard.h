#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace stockharbour {

class AmountSpinEdit;
class DateEdit;
class TPortfolio;
class TStockItem;
class TStockPriceEdit;

// "Add Stock Wizard": leads page by page through adding a stock to a
// portfolio (symbol, shares, price, date) or, for a bought position, through
// marking it as sold. The wizard makes its own new position and removes it
// again unless it was kept.
class TdlgStockWizard : public QDialog {
    Q_OBJECT
public:
    enum Page {
        pgWelcome,
        pgAction,
        pgSymbol,
        pgShares,
        pgPrice,
        pgDate,
        pgAdded,
        pgSellShares,
        pgSellPrice,
        pgSellDate,
        pgSold,
        kPageCount
    };

    // `selected`: the selected position of `portfolio`; when it is bought
    // the wizard starts on the choice between adding and selling it.
    TdlgStockWizard(TPortfolio &portfolio, TStockItem *selected, QWidget *parent = nullptr);
    ~TdlgStockWizard() override;

    void setSymbolCheck(std::function<bool(TStockItem &)> check) { m_symbolCheck = std::move(check); }
    void setRefresh(std::function<void()> refresh) { m_refresh = std::move(refresh); }

    int currentPage() const;
    static QString pageTitle(int page);
    bool sellMode() const { return m_sellMode; }
    int keptCount() const { return m_kept; }
    // The position marked as sold (null until then).
    TStockItem *soldPosition() const { return m_sold; }

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPage(int page);
    void next();
    void back();
    void addNext();
    void updateButtons();
    void enterAdded();
    void enterSold();
    void createPosition();
    void discardPosition();
    bool purchaseDateLeft();

    TPortfolio &m_portfolio;
    TStockItem *m_selected;
    TStockItem *m_item = nullptr;
    TStockItem *m_sold = nullptr;
    bool m_sellMode;
    bool m_itemKept = false;
    int m_kept = 0;
    std::function<bool(TStockItem &)> m_symbolCheck;
    std::function<void()> m_refresh;

    QLabel *m_caption;
    QStackedWidget *m_pages;
    QRadioButton *m_radAdd;
    QRadioButton *m_radSell;
    QLineEdit *m_symbol;
    AmountSpinEdit *m_shares;
    TStockPriceEdit *m_price;
    DateEdit *m_date;
    AmountSpinEdit *m_sellShares;
    TStockPriceEdit *m_sellPrice;
    DateEdit *m_sellDate;
    QPushButton *m_back;
    QPushButton *m_next;
    QPushButton *m_cancel;
    QPushButton *m_done;
    QPushButton *m_addNext;
};

} // namespace stockharbour
