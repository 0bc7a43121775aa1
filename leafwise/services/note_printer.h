#pragma once

#include "leafwise/services/print_settings.h"

#include <QDateTime>
#include <QString>

class QPainter;
class QPrinter;
class QTextDocument;

namespace leafwise {

// Prints notes as documents of their own: the note title as page header,
// the program's footer with the page number and the printed-on date, the
// margins, indents and header font of the "Printing" settings.
class NotePrinter {
public:
    NotePrinter(QPrinter &printer, const PrintSettings &settings, const QString &windowTitle);

    // Applies the document name and margins; done before each print run.
    void setUp();
    // One document: false when the printer could not start it.
    bool print(const QString &title, const QTextDocument &body,
               const QDateTime &printedOn = QDateTime::currentDateTime());
    // The footer of page `page`.
    QString footer(int page, const QDateTime &printedOn) const;

private:
    void paintPage(QPainter &painter, const QTextDocument &layout, int page, int pageCount, const QString &title,
                   const QDateTime &printedOn);

    QPrinter &m_printer;
    PrintSettings m_settings;
    QString m_windowTitle;
};

} // namespace leafwise
