#pragma once

#include "stockharbour/storage/settings_record.h"
#include "stockharbour/ui/state_glyphs.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace stockharbour {

class QuoteUpdater;
class TStockItem;

// "Stock Price Target Alert": the modal list of positions beyond a price
// target. "Go to..." (or a double click) closes it with the chosen position
// in chosenItem(); the main window then shows that position.
class TfrmAlerts : public QDialog {
    Q_OBJECT

public:
    static constexpr int kInitialWidths[4] = {170, 130, 60, 138};
    static const QColor kOddRow;
    static const QColor kEvenRow;

    TfrmAlerts(QuoteUpdater &updater, TConfiguration &config, const StateGlyphs &glyphs = StateGlyphs::drawn(),
               QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }
    QPushButton *goToButton() const { return m_goTo; }
    QPushButton *helpButton() const { return m_help; }
    TStockItem *chosenItem() const { return m_chosen; }

    // The price column's text for a position: price, then the target crossed.
    static QString priceText(const TStockItem &item);

signals:
    void helpRequested();
    // The window became active: the tray stops flashing.
    void activated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void fill();
    void updateButtons();
    void goTo();
    void splitColumns();

    QuoteUpdater &m_updater;
    StateGlyphs m_glyphs;
    QTableWidget *m_grid;
    QPushButton *m_goTo;
    QPushButton *m_close;
    QPushButton *m_help;
    QList<TStockItem *> m_rows;
    TStockItem *m_chosen = nullptr;
};

} // namespace stockharbour
