#pragma once

#include <QFont>
#include <QString>

#include <vector>

class QPainter;
class QPrinter;

namespace quillmere {

class CQMTreeItem;
class CQuillmereView;
class TreeSettings;

// Prints an outline view as it looks on screen: the rows of the visible
// (expanded) items with their indentation, pictures, numbering, title and
// the "Note" and "Due Date" columns, the note under its title, one page
// after another below a one-line header (document title on the left, the
// long date and "Page: n" on the right). Units are screen pixels, scaled to
// the printer's resolution.
class OutlinePrinter {
public:
    explicit OutlinePrinter(const CQuillmereView &view);

    static constexpr int HeaderHeight = 30;

    // The rows of each page as [first, end) indexes into rows(), laid out
    // for the printer's page: a page takes rows until the next one would
    // not fit; a row taller than a page gets a page of its own.
    struct Page {
        int first;
        int end;
    };
    std::vector<Page> layout(const QPrinter &printer) const;
    const std::vector<const CQMTreeItem *> &rows() const { return m_rows; }

    // Prints every page (or the printer's chosen page range); returns the
    // number of pages printed.
    int print(QPrinter *printer) const;

private:
    struct Geometry {
        double scale; // printer pixels per unit
        int pageWidth; // units
        int pageHeight; // units
        int noteWidth;
        int dueWidth;
        int titleWidth; // the title column, from the row's left edge
    };
    Geometry geometryFor(const QPrinter &printer) const;
    QString titleText(const CQMTreeItem &item) const;
    int numberingWidth(const CQMTreeItem &item) const;
    int rowHeight(const CQMTreeItem &item, int level, const Geometry &g) const;
    void paintHeader(QPainter &painter, const Geometry &g, int page) const;
    void paintRow(QPainter &painter, const CQMTreeItem &item, int level, int top, int height, const Geometry &g) const;

    const TreeSettings &m_settings;
    QString m_title;
    QFont m_font;
    QFont m_headerFont;
    int m_indentation;
    int m_screenNoteWidth;
    int m_screenDueWidth;
    std::vector<const CQMTreeItem *> m_rows;
    std::vector<int> m_levels;
};

} // namespace quillmere
