#pragma once

#include "stockharbour/model/portfolio.h"

#include <QFrame>

class QLabel;

namespace stockharbour {

// One of the two panels over the stock grid: a caption and a painted
// table of cells, either the market indexes (2 x 2) or the performance
// summary of the current portfolio (6 x 2, captions over values).
class TInfoPanel : public QFrame {
    Q_OBJECT

public:
    enum class Kind { Indexes, Summary };
    TInfoPanel(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // The index list, or the current portfolio (may be null).
    void setList(const TPortfolio *list);
    // Repaints the cells and sets the caption with the list's last update.
    void refresh();
    QString caption() const;
    QLabel *captionLabel() const { return m_caption; }
    QWidget *cells() const { return m_cells; }

    int columns() const { return m_kind == Kind::Indexes ? 2 : 6; }
    int rows() const { return 2; }
    QRect cellRect(int column, int row) const;
    // The text a cell shows (index cells: name, price, change, percentage).
    QString cellText(int column, int row) const;
    // "short|long" hint of a cell.
    QString cellHint(int column, int row) const;

    static const char *const kSummaryHints[6];

signals:
    void hintChanged(const QString &longHint);
    // A double click on the "Cash Reserve" summary cell.
    void cashReserveRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintCells();
    void paintIndexCell(QPainter &painter, int index, const QRect &rect);
    QPoint cellAt(const QPoint &pos) const;

    Kind m_kind;
    const TPortfolio *m_list = nullptr;
    QLabel *m_caption;
    QWidget *m_cells;
    QString m_lastHint;
};

} // namespace stockharbour
