#pragma once

#include "stockharbour/model/cell_text.h"
#include "stockharbour/model/portfolio.h"

#include <QAbstractScrollArea>
#include <QVector>

namespace stockharbour {

// The portfolio's stock grid, painted by itself: a header row, one row per
// position in the portfolio's order, and a totals row that can never be
// selected. Row 0 is the header, rows 1..n the positions. The first column
// stays put while the others scroll when the portfolio keeps its symbol
// fixed. Column widths come from the portfolio and go back into it when the
// user drags a header border.
class TStockDrawGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    static const QColor kOddRow;
    static const QColor kEvenRow;
    static const QColor kSelectedRow;
    static const QColor kGroupBand;

    explicit TStockDrawGrid(QWidget *parent = nullptr);

    // Shows a portfolio (or none) and sizes its columns: the stored widths,
    // else an even split of the client width.
    void setPortfolio(TPortfolio *portfolio, const TStockGroupList *groups);
    TPortfolio *portfolio() const { return m_portfolio; }
    void setShowTotals(bool show);
    bool showTotals() const { return m_showTotals; }
    // Re-reads the row count and the totals and repaints; the portfolio's
    // order is the caller's business.
    void refresh();

    int columnCount() const { return int(m_widths.size()); }
    int rowCount() const;
    int columnWidth(int column) const { return m_widths.value(column); }
    void setColumnWidth(int column, int width);
    int rowHeight() const { return m_rowHeight; }
    int headerHeight() const { return m_rowHeight + 3; }
    bool hasTotalsRow() const;
    bool isFixedFirstColumn() const;

    // The selected grid row (1..n), or -1.
    int currentRow() const { return m_current; }
    // Only position rows can be selected; anything else is refused.
    bool setCurrentRow(int row);
    TStockItem *selectedStock() const;
    void selectStock(const TStockItem *item);

    // In viewport coordinates; an empty rectangle when the cell is out of view.
    QRect cellRect(int column, int row) const;
    // "short|long" as the grid would show it for the cell.
    QString cellHint(int column, int row) const;
    QString cellTextAt(int column, int row) const;

    // "..."-shortening and alignment in a cell rectangle.
    static void drawCellText(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment);

signals:
    void headerClicked(int column);
    void rowActivated();
    void currentRowChanged();
    // The user resized a column; the widths are in the portfolio already.
    void columnsResized();
    // The long part of the hint under the mouse, for the status bar.
    void hintChanged(const QString &longHint);
    void popupRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int positionCount() const;
    int dataRowCount() const;
    int visibleDataRows() const;
    int columnLeft(int column) const;
    int fixedWidth() const;
    int totalWidth() const;
    QPoint cellAt(const QPoint &pos) const; // (column, row), -1 for none
    int borderAt(const QPoint &pos) const; // column whose right edge is under pos
    void autoSizeColumns();
    void fillLastColumn();
    void storeWidths();
    void updateScrollBars();
    void ensureVisible(int row);
    void paintCell(QPainter &painter, int column, int row, const QRect &rect);
    QString hintFor(int column, int row, const QRect &rect) const;

    TPortfolio *m_portfolio = nullptr;
    const TStockGroupList *m_groups = nullptr;
    bool m_showTotals = true;
    QVector<int> m_widths;
    QVector<CellView> m_totals;
    int m_rowHeight = 20;
    int m_current = -1;
    int m_resizing = -1;
    int m_resizeStartX = 0;
    int m_resizeStartWidth = 0;
    bool m_autoSized = false;
    QString m_lastHint;
};

} // namespace stockharbour
