/*
 * Prints an outline view page by page at its on-screen proportions. The constructor takes a
 * snapshot of the view's settings, fonts, indentation, Note and Due Date column widths, and the
 * visible items with their levels. layout() splits those rows into pages using row heights
 * measured against the printer's page. print() then paints each page's header and rows, measuring
 * each row again with the same rowHeight() so rows land where layout() put them. All drawing uses
 * screen-pixel units at 96 per inch, and the painter scales them by the printer's resolution.
 */
#include "quillmere/interchange/outline_printer.h"

#include "quillmere/app/quillmere_document.h"
#include "quillmere/model/numbering.h"
#include "quillmere/model/qm_tree_item.h"
#include "quillmere/model/tree_settings.h"
#include "quillmere/view/item_images.h"
#include "quillmere/view/outline_model.h"
#include "quillmere/view/quillmere_view.h"

#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace quillmere {

namespace {

// Space after the item icon; rowHeight() and paintRow() both add it, so the two must stay in step.
constexpr int Gap = 3;
constexpr double ScreenDpi = 96.0;

// Measures word-wrapped text in a given width. The huge height keeps measurement from cutting
// lines, and a width of at least 1 keeps a zero or negative column measurable.
QRect textBounds(const QFont &font, int width, const QString &text)
{
    const QFontMetrics fm(font);
    return fm.boundingRect(QRect(0, 0, std::max(1, width), 1000000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                           text);
}

} // namespace

OutlinePrinter::OutlinePrinter(const CQuillmereView &view) :
    m_settings(view.document()->outline().settings()), m_title(view.document()->title()), m_font(view.font()),
    m_headerFont(view.header()->font()), m_indentation(view.indentation())
{
    // Fonts sized in units, so the printer's resolution scales them with
    // the rest of the page.
    for (QFont *f : {&m_font, &m_headerFont}) {
        // A font set in points reports pixelSize -1. For example, 9 pt becomes round(9 * 96 / 72)
        // = 12 units, which the painter's scale then turns into printer pixels.
        if (f->pixelSize() <= 0)
            f->setPixelSize(std::max(1, qRound(f->pointSizeF() * ScreenDpi / 72.0)));
    }
    const QHeaderView *header = view.header();
    // A column the header lacks gets width 0; geometryFor() keeps it at 0 and paintRow() then
    // skips it.
    m_screenNoteWidth = header->count() > OutlineModel::NoteColumn ? header->sectionSize(OutlineModel::NoteColumn) : 0;
    m_screenDueWidth =
        header->count() > OutlineModel::DueDateColumn ? header->sectionSize(OutlineModel::DueDateColumn) : 0;
    // Only pointers are kept, and print() dereferences them, so the items must still exist when it
    // runs.
    for (const CQMTreeItem *item : view.visibleItems()) {
        m_rows.push_back(item);
        m_levels.push_back(item->level());
    }
}

OutlinePrinter::Geometry OutlinePrinter::geometryFor(const QPrinter &printer) const
{
    Geometry g;
    // For example, a 600 dpi printer gives scale 6.25, and a paint rectangle 4800 pixels wide
    // becomes 768 units.
    g.scale = printer.resolution() / ScreenDpi;
    const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
    g.pageWidth = int(paper.width() / g.scale);
    g.pageHeight = int(paper.height() / g.scale);
    // The columns keep their screen widths while the title keeps at least
    // half of the page.
    g.noteWidth = std::min(m_screenNoteWidth, g.pageWidth / 8);
    // With pageWidth 768, the note column takes at most 96 and the due column at most 256, leaving
    // the title at least 416.
    g.dueWidth = std::min(m_screenDueWidth, g.pageWidth / 3);
    g.titleWidth = g.pageWidth - g.noteWidth - g.dueWidth;
    return g;
}

QString OutlinePrinter::titleText(const CQMTreeItem &item) const
{
    QString text = item.title().isEmpty() ? QString() : item.titleText();
    // Tabs become four spaces here, so rowHeight() measures exactly the text that paintRow()
    // draws.
    text.replace(QLatin1Char('\t'), QLatin1String("    "));
    if (!item.note().isEmpty())
        text += QStringLiteral("\nNote: ") + item.noteText();
    return text;
}

int OutlinePrinter::numberingWidth(const CQMTreeItem &item) const
{
    if (!m_settings.showNumbering())
        return 0;
    // Returns 0 when numbering is off, so rowHeight() reserves no room for a number.
    return QFontMetrics(m_font).horizontalAdvance(Numbering::simple(item, m_settings, true));
}

int OutlinePrinter::rowHeight(const CQMTreeItem &item, int level, const Geometry &g) const
{
    // Where paintRow() starts the title: indentation, the priority picture when shown, the icon,
    // Gap and the number. The minus 2 below matches the one-unit inset on each side of the title
    // box.
    const int left = (level + 1) * m_indentation + 1 +
        (m_settings.showPriorities() ? ItemImages::PriorityWidth + 1 : 0) + ItemImages::IconWidth + Gap +
        numberingWidth(item);
    const QRect bounds = textBounds(m_font, g.titleWidth - left - 2, titleText(item));
    // At least the icon height plus 2, so an empty title still gets a full-height row.
    return std::max(ItemImages::IconHeight + 2, bounds.height() + 3);
}

std::vector<OutlinePrinter::Page> OutlinePrinter::layout(const QPrinter &printer) const
{
    const Geometry g = geometryFor(printer);
    // The room under the header, kept at least 1 even if the header is taller than the page.
    const int room = std::max(1, g.pageHeight - HeaderHeight);
    std::vector<Page> pages;
    int used = 0;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const int h = rowHeight(*m_rows[size_t(i)], m_levels[size_t(i)], g);
        if (pages.empty() || used + h > room) {
            // A row that would overflow opens a new page only if the current page already has
            // rows. With room 700, a row of 100 after 650 used starts a page; a row of 900 on an
            // empty page stays there alone rather than leaving an empty page before it.
            if (pages.empty() || used > 0) {
                pages.push_back({i, i});
                used = 0;
            }
        }
        pages.back().end = i + 1;
        used += h;
    }
    // With no rows there is still one empty page, so print() outputs a header page.
    if (pages.empty())
        pages.push_back({0, 0});
    return pages;
}

void OutlinePrinter::paintHeader(QPainter &painter, const Geometry &g, int page) const
{
    painter.setFont(m_headerFont);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    const QFontMetrics fm(m_headerFont);
    painter.drawText(QPoint(5, 5 + fm.ascent()), m_title);
    const QString right =
        QStringLiteral("%1 Page: %2").arg(QLocale().toString(QDate::currentDate(), QLocale::LongFormat)).arg(page);
    // Placed by the average character width, as the header always was; a
    // text wider than that estimate is kept on the page.
    int x = g.pageWidth - int(right.size()) * fm.averageCharWidth() - 50;
    x = std::min(x, g.pageWidth - fm.horizontalAdvance(right));
    painter.drawText(QPoint(std::max(5, x), 5 + fm.ascent()), right);
    painter.setBackgroundMode(Qt::TransparentMode);
}

void OutlinePrinter::paintRow(QPainter &painter, const CQMTreeItem &item, int level, int top, int height,
                              const Geometry &g) const
{
    // Must advance exactly as rowHeight() computes its left offset, or wrapped titles will not fit
    // their measured height.
    int x = (level + 1) * m_indentation + 1;
    const int iconTop = top + 1;
    if (m_settings.showPriorities()) {
        painter.drawPixmap(x, iconTop, ItemImages::priority(item.priority()));
        x += ItemImages::PriorityWidth + 1;
    }
    painter.drawPixmap(x, iconTop, ItemImages::icon(item.imageIndex(m_settings.isProject())));
    x += ItemImages::IconWidth + Gap;
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    const QFontMetrics fm(m_font);
    if (m_settings.showNumbering()) {
        const QString number = Numbering::simple(item, m_settings, true);
        painter.drawText(QRect(x, top, fm.horizontalAdvance(number), height), Qt::AlignLeft | Qt::AlignTop, number);
        x += fm.horizontalAdvance(number);
    }
    painter.drawText(QRect(x + 1, top + 1, std::max(1, g.titleWidth - x - 2), height),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, titleText(item));
    int column = g.titleWidth;
    if (g.noteWidth > 0) {
        if (!item.note().isEmpty()) {
            const QPixmap pm = ItemImages::noteIcon();
            // The note icon is centred in the note column.
            painter.drawPixmap(column + (g.noteWidth - pm.width()) / 2, iconTop, pm);
        }
        column += g.noteWidth;
    }
    if (g.dueWidth > 0 && m_settings.showDueDates()) {
        const QString due = item.dueDateShortText();
        QFont f = m_font;
        // A due date is bold only when it is not overdue; an overdue one gets the "! " prefix
        // instead. Repeating items are underlined, and "-" marks no date.
        f.setBold(!due.isEmpty() && !item.isOverdue());
        f.setUnderline(!due.isEmpty() && item.repeatType() != CQMTreeItem::RepeatNone);
        painter.setFont(f);
        const QString text =
            (item.isOverdue() ? QStringLiteral("! ") : QString()) + (due.isEmpty() ? QStringLiteral("-") : due);
        painter.drawText(QRect(column + 4, top, g.dueWidth - 6, height), Qt::AlignLeft | Qt::AlignTop, text);
    }
}

int OutlinePrinter::print(QPrinter *printer) const
{
    const std::vector<Page> pages = layout(*printer);
    const Geometry g = geometryFor(*printer);
    int from = 1;
    int to = int(pages.size());
    // The range applies only when a page range was chosen. A toPage of 0 means through the last
    // page. With 5 pages, a range of 2 to 9 prints 2 to 5; a fromPage beyond the page count makes
    // from > to and prints nothing.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        from = std::max(1, printer->fromPage());
        to = std::min(to, printer->toPage() > 0 ? printer->toPage() : to);
    }
    QPainter painter;
    if (from > to || !painter.begin(printer))
        return 0;
    // Scaled once, so every header and row is drawn in screen units.
    painter.scale(g.scale, g.scale);
    int printed = 0;
    for (int p = from; p <= to; ++p) {
        // newPage() is called only between pages, never before the first one.
        if (printed > 0)
            printer->newPage();
        paintHeader(painter, g, p);
        const Page &page = pages[size_t(p - 1)];
        int top = HeaderHeight;
        painter.save();
        // The clip stops a row from running into the header or off the page bottom; save/restore
        // lifts it before the next header is drawn.
        painter.setClipRect(QRect(0, HeaderHeight, g.pageWidth, g.pageHeight - HeaderHeight));
        for (int i = page.first; i < page.end; ++i) {
            const CQMTreeItem &item = *m_rows[size_t(i)];
            // Recomputed with the same geometry that layout() used, so the page's rows fill the
            // room they were given.
            const int h = rowHeight(item, m_levels[size_t(i)], g);
            paintRow(painter, item, m_levels[size_t(i)], top, h, g);
            top += h;
        }
        painter.restore();
        ++printed;
    }
    painter.end();
    return printed;
}

} // namespace quillmere
