/*
 * Shows either the market indexes or a portfolio summary as a caption label over a painted two-row
 * table. The table widget m_cells has no painting of its own. The panel's eventFilter takes its
 * paint, tooltip, mouse-move, leave and double-click events. cellRect, cellText and cellHint all
 * share one grid geometry, chosen by m_kind. Hovering a cell turns cellHint's "short|long" string
 * into a tooltip (short part) and a hintChanged signal (long part). setList stores a borrowed list
 * pointer and calls refresh, which resets the caption and repaints.
 */
#include "stockharbour/ui/info_panel.h"

#include "stockharbour/model/cell_text.h"
#include "stockharbour/model/portfolio_totals.h"
#include "stockharbour/model/value_format.h"
#include "stockharbour/ui/stock_draw_grid.h"
#include "stockharbour/ui/stock_images.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

namespace stockharbour {

// These are the long hint texts, one per summary column; index 5 is the cash reserve cell that a
// double click acts on.
const char *const TInfoPanel::kSummaryHints[6] = {
    "Holdings Today, in dollars",
    "Holdings Today, in percent",
    "Total profit/loss (including fees), in dollars",
    "Total profit/loss (including fees), in percent",
    "Total market value of the portfolio",
    "Cash reserve value of the portfolio",
};

namespace {
// Red for a negative figure, green for a positive one, and blue for any other sign.
QColor figureColour(CellSign sign)
{
    if (sign == CellSign::Negative)
        return QColor(200, 0, 0);
    if (sign == CellSign::Positive)
        return QColor(0, 140, 0);
    return QColor(0, 0, 200);
}
} // namespace

TInfoPanel::TInfoPanel(Kind kind, QWidget *parent) :
    QFrame(parent), m_kind(kind), m_caption(new QLabel(this)), m_cells(new QWidget(this))
{
    setObjectName(kind == Kind::Indexes ? QStringLiteral("pnlIndexes") : QStringLiteral("pnlSummary"));
    setFrameShape(QFrame::StyledPanel);
    m_caption->setObjectName(kind == Kind::Indexes ? QStringLiteral("lblIndexes") : QStringLiteral("lblSummary"));
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_cells->setObjectName(kind == Kind::Indexes ? QStringLiteral("grdIndexes") : QStringLiteral("grdSummary"));
    // Mouse tracking makes MouseMove arrive without a pressed button. The event filter then routes
    // m_cells' events to this panel.
    m_cells->setMouseTracking(true);
    m_cells->installEventFilter(this);
    const int line = fontMetrics().height() + 6;
    m_cells->setFixedHeight(2 * line + 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(m_caption);
    layout->addWidget(m_cells);
    // Called with no list yet, so the caption is only the bare title and the cells show captions
    // or nothing.
    refresh();
}

void TInfoPanel::setList(const TPortfolio *list)
{
    m_list = list;
    refresh();
}

QString TInfoPanel::caption() const
{
    const QString bare =
        m_kind == Kind::Indexes ? QStringLiteral("Market Indexes") : QStringLiteral("Performance Summary");
    // A LastUpdate of 0 is taken as never updated, so no time is appended.
    if (!m_list || m_list->LastUpdate == 0)
        return bare;
    return bare + QStringLiteral("  (") + ValueFormat::shortDateTimeText(fromDateTime(m_list->LastUpdate)) + u')';
}

void TInfoPanel::refresh()
{
    m_caption->setText(caption());
    m_cells->update();
}

// Integer division spreads the width remainder over the columns. For width 601 and 6 columns the
// edges are 0, 100, 200, 300, 400, 500, 601, so the last column is 101 wide. Row height drops any
// odd pixel.
QRect TInfoPanel::cellRect(int column, int row) const
{
    const int width = m_cells->width();
    const int height = m_cells->height() / 2;
    const int left = width * column / columns();
    const int right = width * (column + 1) / columns();
    return QRect(left, row * height, right - left, height);
}

// Returns (-1, -1) when the point lies in no cell, e.g. the spare bottom pixel row.
QPoint TInfoPanel::cellAt(const QPoint &pos) const
{
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < columns(); ++c)
            if (cellRect(c, r).contains(pos))
                return {c, r};
    return {-1, -1};
}

QString TInfoPanel::cellText(int column, int row) const
{
    if (m_kind == Kind::Summary) {
        if (row == 0)
            return summaryCaption(column);
        // Row 0 always shows the caption. Row 1 shows the figure for today, or nothing without a
        // list.
        return m_list ? summaryFigure(*m_list, column, today()).text : QString();
    }
    // Index cells are numbered row-major over 2 columns: (1, 0) is 1 and (0, 1) is 2. Positions
    // past the list's end are empty.
    const int index = row * 2 + column;
    if (!m_list || index >= m_list->count())
        return {};
    const TStockItem &item = *m_list->stock(index);
    const auto *indexItem = dynamic_cast<const TIndexItem *>(&item);
    QString text = (indexItem ? indexItem->shortName() : item.StockName) + QStringLiteral(": ");
    const QString price = cellView(item, cidQuotePrice).text;
    // A missing price reads "N/A". The change and the percentage are added only when a change text
    // exists.
    text += price.isEmpty() ? QStringLiteral("N/A") : price;
    const QString change = cellView(item, cidQuoteChange).text;
    if (!change.isEmpty())
        text += u' ' + change + QStringLiteral(" (") + cellView(item, cidQuoteChPerc).text + u')';
    return text;
}

// An index cell's short part is always empty, so it gives only a status hint. A summary cell
// repeats its caption as a tooltip only when its text is wider than the cell less 6 pixels of
// padding, i.e. when drawing would cut it off.
QString TInfoPanel::cellHint(int column, int row) const
{
    if (m_kind == Kind::Indexes) {
        const int index = row * 2 + column;
        if (!m_list || index >= m_list->count())
            return {};
        const auto *item = dynamic_cast<const TIndexItem *>(m_list->stock(index));
        return u'|' + (item ? item->longName() : m_list->stock(index)->StockName);
    }
    QString shortPart = summaryCaption(column);
    const QRect rect = cellRect(column, row);
    QString text = cellText(column, row);
    QFont font = m_cells->font();
    if (row == 1)
        font.setBold(true);
    if (QFontMetrics(font).horizontalAdvance(text) <= rect.width() - 6)
        shortPart.clear();
    return shortPart + u'|' + QString::fromLatin1(kSummaryHints[column]);
}

void TInfoPanel::paintIndexCell(QPainter &p, int index, const QRect &rect)
{
    p.fillRect(rect, Qt::white);
    p.setPen(QColor(160, 160, 175));
    p.drawLine(rect.topLeft(), rect.topRight());
    if (!m_list || index >= m_list->count())
        return;
    const TStockItem &item = *m_list->stock(index);
    const auto *indexItem = dynamic_cast<const TIndexItem *>(&item);
    QRect room = rect.adjusted(4, 1, -4, 0);
    QFont font = m_cells->font();
    const QString name = (indexItem ? indexItem->shortName() : item.StockName) + u':';
    p.setFont(font);
    p.setPen(QColor(0, 0, 200));
    p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, name);
    // Each drawn piece moves the left edge of the remaining room past its own width plus a small
    // gap.
    room.setLeft(room.left() + p.fontMetrics().horizontalAdvance(name) + 6);
    QString price = cellView(item, cidQuotePrice).text;
    if (price.isEmpty())
        price = QStringLiteral("N/A");
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, price);
    room.setLeft(room.left() + p.fontMetrics().horizontalAdvance(price) + 8);
    p.setFont(font);
    const CellView change = cellView(item, cidQuoteChange);
    const CellView percent = cellView(item, cidQuoteChPerc);
    if (change.text.isEmpty())
        return;
    const QString tail = change.text + QStringLiteral(" (") + percent.text + u')';
    // Sixteen pixels are kept for the arrow image. If the arrow and tail do not both fit, the
    // change part is left out rather than clipped.
    const int needed = 16 + p.fontMetrics().horizontalAdvance(tail);
    if (needed > room.width())
        return;
    // When the percentage has no arrow, the glyph percentGlyph gives for 0 is used.
    const ArrowGlyph glyph = percent.glyph != ArrowGlyph::None ? percent.glyph : percentGlyph(0);
    p.drawPixmap(room.left(), room.top() + (room.height() - 14) / 2, StockImages::arrow(glyph));
    room.setLeft(room.left() + 16);
    p.setPen(figureColour(change.sign));
    p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, tail);
}

void TInfoPanel::paintCells()
{
    QPainter p(m_cells);
    p.fillRect(m_cells->rect(), Qt::white);
    if (m_kind == Kind::Indexes) {
        // Exactly four index cells are painted, at i % 2 and i / 2, matching cellText's row * 2 +
        // column; list items past the fourth are never shown.
        for (int i = 0; i < 4; ++i)
            paintIndexCell(p, i, cellRect(i % 2, i / 2));
        return;
    }
    QFont font = m_cells->font();
    QFont bold = font;
    bold.setBold(true);
    for (int c = 0; c < 6; ++c) {
        const QRect top = cellRect(c, 0);
        const QRect bottom = cellRect(c, 1);
        p.setPen(QColor(160, 160, 175));
        p.drawLine(top.topLeft(), top.topRight());
        // Each column gets a right-edge line spanning both rows, besides the top line over its
        // caption.
        p.drawLine(top.topRight(), bottom.bottomRight());
        p.setFont(font);
        p.setPen(Qt::black);
        TStockDrawGrid::drawCellText(p, top, summaryCaption(c), Qt::AlignLeft);
        // Without a list only the captions are painted.
        if (!m_list)
            continue;
        const CellView figure = summaryFigure(*m_list, c, today());
        p.setFont(bold);
        p.setPen(figureColour(figure.sign));
        TStockDrawGrid::drawCellText(p, bottom, figure.text, Qt::AlignLeft);
    }
}

bool TInfoPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_cells)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        paintCells();
        return true;
    // Qt's own tooltip event is swallowed; tooltips come only from the MouseMove handling below.
    case QEvent::ToolTip:
        return true;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint cell = cellAt(mouse->position().toPoint());
        const QString hint = cell.x() >= 0 ? cellHint(cell.x(), cell.y()) : QString();
        // Work is done only when the hint changes, so moving within one cell does not re-show the
        // tooltip or re-emit.
        if (hint != m_lastHint) {
            m_lastHint = hint;
            const QString shortPart = hint.section(u'|', 0, 0);
            if (shortPart.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(mouse->globalPosition().toPoint(), shortPart, m_cells);
            // section(u'|', 1) takes everything after the first bar, i.e. the long hint.
            emit hintChanged(hint.section(u'|', 1));
        }
        // Returning false lets m_cells still receive the move.
        return false;
    }
    case QEvent::Leave:
        // Clearing the remembered hint makes re-entering the same cell show its hint again.
        m_lastHint.clear();
        emit hintChanged({});
        return false;
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Only summary column 5 reacts; the double click is consumed in both kinds of panel.
        if (m_kind == Kind::Summary && cellAt(mouse->position().toPoint()).x() == 5)
            emit cashReserveRequested();
        return true;
    }
    default:
        return false;
    }
}

} // namespace stockharbour
