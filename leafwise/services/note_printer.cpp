/*
 * Lays out a note's rich text on printer pages and paints each page with a centred title at the
 * top and a footer at the bottom. setUp is meant to run first, setting the document name and
 * margins on the shared QPrinter. print then clones the body into a layout sized to one page; for
 * every page, paintPage draws the header and footer before the matching slice of the body is drawn
 * under a clip.
 */
#include "leafwise/services/note_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace leafwise {

namespace {

QFont headerFont(const PrintSettings &s, QPaintDevice *device)
{
    // The size is set separately in points, and the QFont(font, device) copy ties the font to the
    // printer, so metrics taken from it are in printer pixels.
    QFont font(s.headerFontName, -1, s.headerFontBold ? QFont::Bold : QFont::Normal, s.headerFontItalic);
    font.setPointSizeF(s.headerFontSize);
    return QFont(font, device);
}

} // namespace

NotePrinter::NotePrinter(QPrinter &printer, const PrintSettings &settings, const QString &windowTitle) :
    m_printer(printer), m_settings(settings), m_windowTitle(windowTitle)
{
}

void NotePrinter::setUp()
{
    m_printer.setDocName(m_windowTitle + QStringLiteral(" ... Printing."));
    m_printer.setFullPage(false);
    m_printer.setPageMargins(
        QMarginsF(m_settings.marginLeft, m_settings.marginTop, m_settings.marginRight, m_settings.marginBottom),
        QPageLayout::Inch);
}

QString NotePrinter::footer(int page, const QDateTime &printedOn) const
{
    return m_windowTitle + QStringLiteral(" ...") + QStringLiteral(" Page %1").arg(page) +
        QStringLiteral(" (Printed on: ") + QLocale::system().toString(printedOn, QLocale::ShortFormat) +
        QStringLiteral(")");
}

bool NotePrinter::print(const QString &title, const QTextDocument &body, const QDateTime &printedOn)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const double dpi = m_printer.resolution();
    const QRectF page = m_printer.pageLayout().paintRectPixels(m_printer.resolution());
    const QFont header = headerFont(m_settings, &m_printer);
    // The header and footer bands are each one and a half lines of the header font.
    const double headerHeight = QFontMetricsF(header).height() * 1.5;
    const double footerHeight = headerHeight;
    const double left = m_settings.indentLeft * dpi;
    // Both width and height are held to at least one inch; e.g. at 600 dpi, a 4800-pixel-wide area
    // with half-inch indents on each side leaves 4200.
    const double width = std::max(dpi, page.width() - left - m_settings.indentRight * dpi);
    const double top = headerHeight + m_settings.indentTopInches() * dpi;
    const double height = std::max(dpi, page.height() - top - footerHeight);

    // The clone gets the printer as paint device and the page size, so pagination follows the
    // printer's font metrics without touching the caller's document; an empty body still prints
    // one page.
    std::unique_ptr<QTextDocument> layout(body.clone());
    layout->documentLayout()->setPaintDevice(&m_printer);
    layout->setPageSize(QSizeF(width, height));
    const int pageCount = std::max(1, layout->pageCount());

    QPainter painter;
    if (!painter.begin(&m_printer)) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    for (int p = 1; p <= pageCount; ++p) {
        if (p > 1)
            m_printer.newPage();
        painter.save();
        paintPage(painter, *layout, p, pageCount, title, printedOn);
        painter.restore();
        // Each page's body is drawn from its own slice of the laid-out text.
        painter.save();
        // Page p shows document y from (p-1)*height to p*height, shifted up to sit at `top`; e.g.
        // with a height of 5000, page 3 clips to 10000 through 15000.
        painter.translate(left, top - (p - 1) * height);
        const QRectF clip(0, (p - 1) * height, width, height);
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    const bool ok = painter.end();
    QApplication::restoreOverrideCursor();
    return ok;
}

void NotePrinter::paintPage(QPainter &painter, const QTextDocument &, int page, int, const QString &title,
                            const QDateTime &printedOn)
{
    const QRectF area = m_printer.pageLayout().paintRectPixels(m_printer.resolution());
    // With full-page off, the painter's origin is the corner inside the margins, so the band is
    // the paint rectangle's size placed at 0,0.
    const QRectF local(0, 0, area.width(), area.height());
    QFont font = headerFont(m_settings, &m_printer);
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(local, Qt::AlignTop | Qt::AlignHCenter | Qt::TextSingleLine, title);
    // The footer is set in the header's font, four points smaller.
    font.setPointSizeF(std::max(6.0, m_settings.headerFontSize - 4));
    painter.setFont(font);
    painter.drawText(local, Qt::AlignBottom | Qt::AlignHCenter | Qt::TextSingleLine, footer(page, printedOn));
}

} // namespace leafwise
