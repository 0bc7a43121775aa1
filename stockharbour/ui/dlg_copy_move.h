#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace stockharbour {

class TPortfolioList;
class TStockItem;

// "Copy stock" / "Move stock": picks the portfolio to copy or move a
// position to. A move cannot pick the position's own portfolio.
class TdlgCopyMove : public QDialog {
    Q_OBJECT
public:
    enum Mode { Copy, Move };
    // `current`: index of the position's own portfolio in the list.
    TdlgCopyMove(const TPortfolioList &portfolios, int current, Mode mode, QWidget *parent = nullptr);
    // The chosen index, -1 when none.
    int chosenIndex() const;
    // Copies or moves the position into the chosen portfolio; returns the
    // position there (the copy, or the moved one with its new ID).
    TStockItem *applyTo(TStockItem &item) const;
    QListWidget *list() const { return m_list; }
    QPushButton *okButton() const { return m_ok; }

private:
    void updateOk();

    const TPortfolioList &m_portfolios;
    int m_current;
    Mode m_mode;
    QListWidget *m_list;
    QPushButton *m_ok;
};

} // namespace stockharbour
