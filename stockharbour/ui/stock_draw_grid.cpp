/*
 * Paints a portfolio's stock grid directly on the viewport of a QAbstractScrollArea: row 0 is the
 * header and rows 1..n the positions, followed by one totals row when enabled, or by a single
 * blank row when the portfolio is empty. The vertical scroll bar counts data rows while the
 * horizontal one counts pixels, and cellRect, cellAt, paintEvent and the mouse handlers all derive
 * screen positions from those two values and m_widths. Widths are loaded from the portfolio or
 * made by autoSizeColumns, and go back through storeWidths after the user changes one. After the
 * portfolio's contents change, the owner calls refresh to recompute totals, clamp the selection
 * and reset the scroll ranges.
 */
#include "stockharbour/ui/stock_draw_grid.h"

#include "stockharbour/model/portfolio_totals.h"
#include "stockharbour/ui/stock_images.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace stockharbour {

// Background of odd grid rows (1, 3, ...); even rows use the next colour, the selected row
// kSelectedRow, and kGroupBand is the 3-pixel line under the last position of a group.
const QColor TStockDrawGrid::kOddRow(248, 248, 255);
const QColor TStockDrawGrid::kEvenRow(224, 224, 240);
const QColor TStockDrawGrid::kSelectedRow(192, 240, 192);
const QColor TStockDrawGrid::kGroupBand(32, 32, 160);

namespace {
// Room for the 18-pixel misc pictures drawn in column 0 and the 14-pixel arrow pictures drawn at a
// cell's right edge; both match the canvases StockImages draws on.
constexpr int kGlyphWidth = 18;
constexpr int kArrowWidth = 14;
// Text inset on each side of a cell.
constexpr int kPadding = 3;
// How many pixels either side of a header column's right edge still count as its resize border.
constexpr int kBorderGrip = 3;

// Totals cells are always coloured, so a totals cell without a sign gets its own colour rather
// than the black of ordinary cells.
QColor signColour(CellSign sign, bool totals)
{
    if (sign == CellSign::Negative)
        return QColor(200, 0, 0);
    if (sign == CellSign::Positive)
        return QColor(0, 140, 0);
    return totals ? QColor(0, 0, 200) : QColor(Qt::black);
}
} // namespace

TStockDrawGrid::TStockDrawGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("grdStocks"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    const QFontMetrics metrics(font());
    // Rows must hold a line of text, a 14-pixel arrow and an 18-pixel glyph; a font 15 pixels high
    // gives max(18, 17, 20) = 20.
    m_rowHeight = std::max(metrics.height() + 3, kArrowWidth + 3);
    m_rowHeight = std::max(m_rowHeight, kGlyphWidth + 2);
    // One vertical step is one data row, because the scroll value is used as the index of the
    // first visible row; horizontal steps are 20 pixels.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
}

void TStockDrawGrid::setPortfolio(TPortfolio *portfolio, const TStockGroupList *groups)
{
    m_portfolio = portfolio;
    m_groups = groups;
    // The old selection belongs to the previous portfolio, so it is dropped before rows are
    // counted again.
    m_current = -1;
    m_widths.clear();
    m_autoSized = false;
    if (portfolio) {
        const auto &columns = portfolio->columns();
        // Only the first column's stored width decides: zero there means no widths were stored,
        // and all columns are split evenly instead.
        if (!columns.empty() && columns.front().width != 0) {
            for (const PortfolioColumn &column : columns)
                m_widths << std::max(column.width, 8);
            // A fixed symbol column always gets five "W"s plus 24 pixels, whatever width was
            // stored.
            if (portfolio->FixedSymbol)
                m_widths[0] = fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 24;
        } else {
            // autoSizeColumns only overwrites existing entries, so the vector first needs one zero
            // per column.
            m_widths.fill(0, int(columns.size()));
            autoSizeColumns();
        }
    }
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    refresh();
    if (positionCount() > 0)
        setCurrentRow(1);
    // Sent even when there are no positions, so listeners learn the selection was cleared.
    emit currentRowChanged();
}

void TStockDrawGrid::setShowTotals(bool show)
{
    // An unchanged setting skips recomputing the totals.
    if (m_showTotals == show)
        return;
    m_showTotals = show;
    refresh();
}

// Splits the viewport width, at least 100 pixels, left to right, each column taking its share of
// what is left so rounding remainders drift to later columns: 600 pixels over four columns gives
// 150, then 450 / 3 = 150, 300 / 2 = 150 and 150. A fixed symbol column first takes its five-"W"
// width; no column goes below 20 pixels, so many columns can overrun the viewport. The widths are
// not written to the portfolio.
void TStockDrawGrid::autoSizeColumns()
{
    const int count = int(m_widths.size());
    if (count == 0)
        return;
    int remaining = std::max(viewport()->width(), 100);
    int first = 0;
    if (isFixedFirstColumn())
        m_widths[first++] = fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 24;
    else
        m_widths[first++] = remaining / count;
    remaining -= m_widths[0];
    for (int i = first; i < count; ++i) {
        m_widths[i] = std::max(remaining / (count - i), 20);
        remaining -= m_widths[i];
    }
    m_autoSized = true;
}

// Only the last column grows, up to the viewport's right edge; a grid already wider is left alone,
// and the added width is not stored.
void TStockDrawGrid::fillLastColumn()
{
    if (m_widths.isEmpty())
        return;
    const int missing = viewport()->width() - totalWidth();
    if (missing > 0)
        m_widths.last() += missing;
}

void TStockDrawGrid::storeWidths()
{
    if (!m_portfolio)
        return;
    // The list is copied, its widths patched over the shorter of the two lengths, and the whole
    // list handed back, since the portfolio's columns are replaced through setColumns.
    std::vector<PortfolioColumn> columns = m_portfolio->columns();
    for (size_t i = 0; i < columns.size() && int(i) < m_widths.size(); ++i)
        columns[i].width = m_widths[int(i)];
    m_portfolio->setColumns(std::move(columns));
}

void TStockDrawGrid::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= m_widths.size())
        return;
    // 8 pixels is the narrowest width the grid sets, here as when loading or dragging.
    m_widths[column] = std::max(width, 8);
    storeWidths();
    updateScrollBars();
    viewport()->update();
    emit columnsResized();
}

int TStockDrawGrid::positionCount() const
{
    return m_portfolio ? m_portfolio->count() : 0;
}

bool TStockDrawGrid::hasTotalsRow() const
{
    return m_showTotals && positionCount() > 0;
}

bool TStockDrawGrid::isFixedFirstColumn() const
{
    return m_portfolio && m_portfolio->FixedSymbol && !m_widths.isEmpty();
}

int TStockDrawGrid::dataRowCount() const
{
    const int n = positionCount();
    // An empty portfolio still has one data row, painted blank, so the grid is never only a
    // header.
    return n == 0 ? 1 : n + (hasTotalsRow() ? 1 : 0);
}

int TStockDrawGrid::rowCount() const
{
    return 1 + dataRowCount();
}

int TStockDrawGrid::visibleDataRows() const
{
    // At least one, so paging and scroll ranges stay positive in a tiny viewport; a 250-pixel
    // viewport with 20-pixel rows gives (250 − 23) / 20 = 11.
    return std::max(1, (viewport()->height() - headerHeight()) / m_rowHeight);
}

int TStockDrawGrid::fixedWidth() const
{
    return isFixedFirstColumn() ? m_widths[0] : 0;
}

int TStockDrawGrid::totalWidth() const
{
    int sum = 0;
    for (int w : m_widths)
        sum += w;
    return sum;
}

int TStockDrawGrid::columnLeft(int column) const
{
    // Widths are summed from column 0 even when it is fixed, so scrolling columns keep their place
    // behind it; only the fixed column itself stays at 0 and ignores the horizontal scroll.
    int x = 0;
    for (int i = 0; i < column; ++i)
        x += m_widths[i];
    if (isFixedFirstColumn() && column == 0)
        return 0;
    return x - horizontalScrollBar()->value();
}

void TStockDrawGrid::refresh()
{
    // Totals are computed once here for today's date and cached per column, so painting never
    // recomputes them.
    m_totals.clear();
    if (hasTotalsRow()) {
        const TDateTime now = today();
        for (const PortfolioColumn &column : m_portfolio->columns())
            m_totals << columnTotal(*m_portfolio, column.id, now);
    }
    // When positions were removed, the selection falls back to the last position, or to -1 when
    // none are left; no currentRowChanged is sent for this.
    if (m_current > positionCount())
        m_current = positionCount() > 0 ? positionCount() : -1;
    updateScrollBars();
    viewport()->update();
}

void TStockDrawGrid::updateScrollBars()
{
    // Vertical range in rows: 30 positions plus totals with 11 visible rows scroll from 0 to 20.
    verticalScrollBar()->setPageStep(visibleDataRows());
    verticalScrollBar()->setRange(0, std::max(0, dataRowCount() - visibleDataRows()));
    // Horizontal range in pixels over the columns right of a fixed one: total 900, fixed 74 and
    // viewport 600 give 826 − 526 = 300.
    const int scrollable = totalWidth() - fixedWidth();
    const int room = viewport()->width() - fixedWidth();
    horizontalScrollBar()->setPageStep(std::max(room, 1));
    horizontalScrollBar()->setRange(0, std::max(0, scrollable - room));
}

bool TStockDrawGrid::setCurrentRow(int row)
{
    // The header, the totals row and the blank row of an empty portfolio are all refused.
    if (row < 1 || row > positionCount())
        return false;
    if (row != m_current) {
        m_current = row;
        viewport()->update();
        emit currentRowChanged();
    }
    // Scrolls even when the row is already current, so re-selecting brings it back into view.
    ensureVisible(row);
    return true;
}

TStockItem *TStockDrawGrid::selectedStock() const
{
    if (!m_portfolio || m_current < 1 || m_current > m_portfolio->count())
        return nullptr;
    // Grid row r is the portfolio's position r − 1.
    return m_portfolio->stock(m_current - 1);
}

void TStockDrawGrid::selectStock(const TStockItem *item)
{
    if (!m_portfolio || !item)
        return;
    const int index = m_portfolio->indexOf(item);
    if (index >= 0)
        setCurrentRow(index + 1);
}

void TStockDrawGrid::ensureVisible(int row)
{
    // The scroll value is the 0-based index of the first visible data row. With value 5, 11
    // visible rows and row 20, data row 19 is at or past 5 + 11, so the value becomes 19 − 11 + 1
    // = 9 and the row ends at the bottom.
    const int dataRow = row - 1;
    QScrollBar *bar = verticalScrollBar();
    if (dataRow < bar->value())
        bar->setValue(dataRow);
    else if (dataRow >= bar->value() + visibleDataRows())
        bar->setValue(dataRow - visibleDataRows() + 1);
}

QRect TStockDrawGrid::cellRect(int column, int row) const
{
    if (column < 0 || column >= m_widths.size() || row < 0 || row >= rowCount())
        return {};
    int top = 0;
    int height = headerHeight();
    if (row > 0) {
        // Rows scrolled off the top have no rectangle; rows below the viewport are caught by the
        // top check further down.
        const int visible = row - 1 - verticalScrollBar()->value();
        if (visible < 0)
            return {};
        top = headerHeight() + visible * m_rowHeight;
        height = m_rowHeight;
    }
    QRect rect(columnLeft(column), top, m_widths[column], height);
    // Scrolling columns are cut where the fixed column ends, so their rectangle covers only the
    // visible part.
    if (isFixedFirstColumn() && column > 0 && rect.left() < fixedWidth())
        rect.setLeft(fixedWidth());
    if (rect.width() <= 0 || rect.top() >= viewport()->height() || rect.right() < 0)
        return {};
    return rect;
}

QPoint TStockDrawGrid::cellAt(const QPoint &pos) const
{
    int row = -1;
    if (pos.y() >= 0 && pos.y() < headerHeight())
        row = 0;
    else if (pos.y() >= headerHeight()) {
        // Rows past the last grid row, including empty space below it, give -1.
        row = 1 + verticalScrollBar()->value() + (pos.y() - headerHeight()) / m_rowHeight;
        if (row >= rowCount())
            row = -1;
    }
    int column = -1;
    // The fixed column lies over the scrolling ones, so it is tested first and the search below
    // skips it.
    if (isFixedFirstColumn() && pos.x() < fixedWidth())
        column = 0;
    else {
        for (int c = isFixedFirstColumn() ? 1 : 0; c < m_widths.size(); ++c) {
            const int left = columnLeft(c);
            if (pos.x() >= left && pos.x() < left + m_widths[c]) {
                column = c;
                break;
            }
        }
    }
    return {column, row};
}

int TStockDrawGrid::borderAt(const QPoint &pos) const
{
    // Borders can only be grabbed in the header band.
    if (pos.y() >= headerHeight())
        return -1;
    for (int c = 0; c < m_widths.size(); ++c) {
        const int right = columnLeft(c) + m_widths[c];
        // Columns are tried left to right, so where two borders are within reach the left column's
        // wins.
        if (std::abs(pos.x() - right) <= kBorderGrip)
            return c;
    }
    return -1;
}

void TStockDrawGrid::drawCellText(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment)
{
    // Text is shortened with a trailing "..." to the cell minus 3 pixels of padding on each side,
    // and kept on one vertically centred line.
    const QRect inner = rect.adjusted(kPadding, 0, -kPadding, 0);
    if (inner.width() <= 0)
        return;
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, inner.width());
    painter.drawText(inner, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}

QString TStockDrawGrid::cellTextAt(int column, int row) const
{
    if (!m_portfolio || column < 0 || column >= m_widths.size())
        return {};
    // Columns are addressed by display position; the portfolio's column list gives the data column
    // shown there.
    const TStockColumn id = m_portfolio->columns()[size_t(column)].id;
    if (row == 0)
        return columnCaption(id);
    if (row >= 1 && row <= positionCount())
        return cellView(*m_portfolio->stock(row - 1), id, m_groups).text;
    // The blank row of an empty portfolio and rows past the end give an empty string.
    if (hasTotalsRow() && row == positionCount() + 1)
        return id == cidSymbol ? QStringLiteral("Totals") : m_totals.value(column).text;
    return {};
}

void TStockDrawGrid::paintCell(QPainter &p, int column, int row, const QRect &rect)
{
    const TStockColumn id = m_portfolio->columns()[size_t(column)].id;
    const int n = positionCount();
    QRect textRect = rect;
    if (row == 0) {
        p.fillRect(rect, palette().button());
        p.setPen(palette().mid().color());
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
        p.drawLine(rect.topRight(), rect.bottomRight());
        // Header text in column 0 is indented 6 pixels; hintFor subtracts the same amount.
        if (column == 0)
            textRect.setLeft(textRect.left() + 6);
        // The sorted column shows a triangle before its caption: SortMarkDown when ascending,
        // SortMarkUp when descending.
        if (id == m_portfolio->SortColumn) {
            const QPixmap triangle =
                StockImages::arrow(m_portfolio->SortAscending ? ArrowGlyph::SortMarkDown : ArrowGlyph::SortMarkUp);
            p.drawPixmap(textRect.left() + 1, rect.top() + (rect.height() - kArrowWidth) / 2, triangle);
            textRect.setLeft(textRect.left() + kArrowWidth);
        }
        p.setPen(palette().buttonText().color());
        drawCellText(p, textRect, columnCaption(id), Qt::AlignLeft);
        return;
    }
    const bool totals = hasTotalsRow() && row == n + 1;
    // Shading follows the grid row number, so row 1 gets kOddRow; the totals row is always white
    // and never shows the selection.
    QColor background = totals ? QColor(Qt::white) : (row % 2 == 1 ? kOddRow : kEvenRow);
    if (row == m_current && !totals)
        background = kSelectedRow;
    p.fillRect(rect, background);
    p.setPen(QColor(200, 200, 215));
    p.drawLine(rect.topRight(), rect.bottomRight());
    // An empty portfolio's blank row gets only its background and grid line.
    if (n == 0)
        return;
    CellView view;
    // misc picture 0 marks the totals row; for positions an update error (3) takes precedence over
    // being below (1) or above (2) the price target, the same numbering as StateGlyphs.
    int stateGlyph = -1;
    if (totals) {
        view = id == cidSymbol ? CellView {QStringLiteral("Totals"), CellSign::None, ArrowGlyph::None}
                               : m_totals.value(column);
        if (column == 0)
            stateGlyph = 0;
    } else {
        const TStockItem &item = *m_portfolio->stock(row - 1);
        view = cellView(item, id, m_groups);
        if (column == 0) {
            if (item.UpdateError)
                stateGlyph = 3;
            else if (item.PriceTargetState() < 0)
                stateGlyph = 1;
            else if (item.PriceTargetState() > 0)
                stateGlyph = 2;
        }
        // With groups sorted together, a band under a row marks the end of its group; row < n
        // ensures a next position exists, and stock(row) is that next one because grid rows are
        // 1-based.
        if (m_portfolio->SortGroups && row < n) {
            const TStockItem &next = *m_portfolio->stock(row);
            if (next.Group != item.Group)
                p.fillRect(QRect(rect.left(), rect.bottom() - 2, rect.width(), 3), kGroupBand);
        }
    }
    if (column == 0) {
        if (stateGlyph >= 0)
            p.drawPixmap(textRect.left() + 1, rect.top() + (rect.height() - kGlyphWidth) / 2,
                         StockImages::misc(stateGlyph));
        // Column 0 reserves the glyph space even without a glyph, so the texts line up.
        textRect.setLeft(textRect.left() + kGlyphWidth + 1);
    }
    if (view.glyph != ArrowGlyph::None) {
        p.drawPixmap(rect.right() - kArrowWidth - 1, rect.top() + (rect.height() - kArrowWidth) / 2,
                     StockImages::arrow(view.glyph));
        textRect.setRight(textRect.right() - kArrowWidth);
    }
    // Totals cells are always sign-coloured; other cells only in columns that use sign colours.
    const bool coloured = totals ? true : columnHasSignColour(id);
    p.setPen(coloured ? signColour(view.sign, totals) : QColor(Qt::black));
    // Right-aligned columns still show the "Totals" label left-aligned.
    const Qt::Alignment alignment =
        columnAlignment(id) == CellAlignment::Right && !(totals && id == cidSymbol) ? Qt::AlignRight : Qt::AlignLeft;
    drawCellText(p, textRect, view.text, alignment);
}

void TStockDrawGrid::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().base());
    // A disabled grid shows only its background; changeEvent repaints when the enabled state
    // changes.
    if (!m_portfolio || m_widths.isEmpty() || !isEnabled())
        return;
    const int first = verticalScrollBar()->value() + 1;
    // last reaches one row past those that fit wholly, so a partly visible bottom row is drawn
    // too, capped at the last grid row.
    const int last = std::min(rowCount() - 1, first + visibleDataRows());
    const bool fixed = isFixedFirstColumn();
    for (int pass = 0; pass < 2; ++pass) {
        // The scrolling columns first, then the fixed one over them.
        for (int c = 0; c < m_widths.size(); ++c) {
            // Pass 0 draws every column except a fixed first one, pass 1 only that one; without a
            // fixed column pass 1 draws nothing.
            if ((c == 0 && fixed) != (pass == 1))
                continue;
            const int left = columnLeft(c);
            if (left > viewport()->width() || left + m_widths[c] < 0)
                continue;
            p.save();
            // The clip keeps scrolling columns out of the fixed column's area; restore() drops it
            // before the next column.
            if (fixed && c > 0)
                p.setClipRect(QRect(fixedWidth(), 0, viewport()->width(), viewport()->height()));
            QRect header(left, 0, m_widths[c], headerHeight());
            paintCell(p, c, 0, header);
            for (int r = first; r <= last; ++r) {
                const QRect rect(left, headerHeight() + (r - first) * m_rowHeight, m_widths[c], m_rowHeight);
                paintCell(p, c, r, rect);
            }
            p.restore();
        }
    }
}

QString TStockDrawGrid::hintFor(int column, int row, const QRect &rect) const
{
    if (!m_portfolio || column < 0 || row < 0)
        return {};
    const TStockColumn id = m_portfolio->columns()[size_t(column)].id;
    QString shortPart = cellTextAt(column, row);
    QString longPart = row == 0 ? columnHint(id) : QString();
    // The short part stays only when the text does not fit the room left after padding, the
    // 6-pixel header indent or glyph space in column 0, and the sort triangle: 80 pixels of text
    // in a 70-pixel cell leaves room 64, so the text becomes the hint.
    int room = rect.width() - 2 * kPadding;
    if (column == 0)
        room -= row == 0 ? 6 : kGlyphWidth + 1;
    if (row == 0 && id == m_portfolio->SortColumn)
        room -= kArrowWidth;
    if (fontMetrics().horizontalAdvance(shortPart) <= room)
        shortPart.clear();
    // The "|" is always present; the long part, the column's hint, exists only for header cells.
    return shortPart + u'|' + longPart;
}

QString TStockDrawGrid::cellHint(int column, int row) const
{
    if (column < 0 || column >= m_widths.size() || row < 0 || row >= rowCount())
        return {};
    // Measured against the full column width, not the clipped visible rectangle mouseMoveEvent
    // uses.
    QRect rect(0, 0, m_widths[column], row == 0 ? headerHeight() : m_rowHeight);
    return hintFor(column, row, rect);
}

void TStockDrawGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Auto-sizing repeats on resize only while the widths came from autoSizeColumns and the
    // portfolio still has none stored; a stored drag ends it.
    if (m_autoSized && m_portfolio && m_portfolio->columns().front().width == 0)
        autoSizeColumns();
    fillLastColumn();
    updateScrollBars();
}

// A left press on a header border starts a resize and takes precedence over a header click.
void TStockDrawGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int border = borderAt(pos);
        if (border >= 0) {
            m_resizing = border;
            m_resizeStartX = pos.x();
            m_resizeStartWidth = m_widths[border];
            return;
        }
    }
    const QPoint cell = cellAt(pos);
    if (cell.y() == 0) {
        if (event->button() == Qt::LeftButton && cell.x() >= 0)
            emit headerClicked(cell.x());
        return;
    }
    // Presses on the totals or blank row are refused by setCurrentRow, yet a right click there
    // still emits popupRequested.
    if (cell.y() > 0)
        setCurrentRow(cell.y());
    if (event->button() == Qt::RightButton && cell.y() > 0)
        emit popupRequested(event->globalPosition().toPoint());
}

void TStockDrawGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_resizing >= 0) {
        // The dragged width is the start width plus the mouse travel, at least 8; the portfolio is
        // updated only on release.
        m_widths[m_resizing] = std::max(8, m_resizeStartWidth + pos.x() - m_resizeStartX);
        updateScrollBars();
        viewport()->update();
        return;
    }
    viewport()->setCursor(borderAt(pos) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    const QPoint cell = cellAt(pos);
    const QString hint =
        cell.x() >= 0 && cell.y() >= 0 ? hintFor(cell.x(), cell.y(), cellRect(cell.x(), cell.y())) : QString();
    // Tool tip and status hint change only when the hint text does, so moving inside one cell does
    // not re-show them; the tool tip gets the short part, the status bar everything after the
    // first "|".
    if (hint != m_lastHint) {
        m_lastHint = hint;
        const QString shortPart = hint.section(u'|', 0, 0);
        if (shortPart.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPosition().toPoint(), shortPart, viewport());
        emit hintChanged(hint.section(u'|', 1));
    }
}

void TStockDrawGrid::mouseReleaseEvent(QMouseEvent *)
{
    if (m_resizing >= 0) {
        m_resizing = -1;
        // Commits the dragged width to the portfolio and signals once per drag.
        storeWidths();
        emit columnsResized();
    }
}

void TStockDrawGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint cell = cellAt(event->position().toPoint());
    // Only position rows activate, and not when the click falls on a header border.
    if (event->button() == Qt::LeftButton && cell.y() >= 1 && cell.y() <= positionCount() &&
        borderAt(event->position().toPoint()) < 0) {
        setCurrentRow(cell.y());
        emit rowActivated();
    }
}

void TStockDrawGrid::keyPressEvent(QKeyEvent *event)
{
    const int n = positionCount();
    // With no selection, row starts at 0, so Down or Up lands on row 1.
    int row = m_current < 1 ? 0 : m_current;
    switch (event->key()) {
    case Qt::Key_Up:
        row = std::max(1, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(n, row + 1);
        break;
    case Qt::Key_PageUp:
        row = std::max(1, row - visibleDataRows());
        break;
    case Qt::Key_PageDown:
        // Paging moves by a screenful of rows and clamps to the first or last position, so it
        // never reaches the totals row.
        row = std::min(n, row + visibleDataRows());
        break;
    case Qt::Key_Home:
        row = 1;
        break;
    case Qt::Key_End:
        row = n;
        break;
    case Qt::Key_Left:
        // Left and Right scroll 20 pixels instead of changing the selection.
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selectedStock())
            emit rowActivated();
        return;
    case Qt::Key_Menu:
        if (selectedStock()) {
            const QRect rect = cellRect(0, m_current);
            // The menu opens at the centre of the selected row's first cell, or at (20, 20) in the
            // viewport when that row is scrolled out of view.
            emit popupRequested(viewport()->mapToGlobal(rect.isValid() ? rect.center() : QPoint(20, 20)));
        }
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // With no positions, the computed row is discarded.
    if (n > 0)
        setCurrentRow(row);
}

void TStockDrawGrid::leaveEvent(QEvent *event)
{
    QAbstractScrollArea::leaveEvent(event);
    // Leaving the viewport clears the status-bar hint; an already empty hint is not sent again.
    if (!m_lastHint.isEmpty()) {
        m_lastHint.clear();
        emit hintChanged({});
    }
}

void TStockDrawGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        viewport()->update();
}

bool TStockDrawGrid::viewportEvent(QEvent *event)
{
    // Hints are shown by mouseMoveEvent; the default tool tip would hide them.
    if (event->type() == QEvent::ToolTip)
        return true;
    return QAbstractScrollArea::viewportEvent(event);
}

void TStockDrawGrid::scrollContentsBy(int, int)
{
    // Every cell position is derived from the scroll values, so the whole viewport is repainted
    // rather than scrolled.
    viewport()->update();
}

} // namespace stockharbour
