#pragma once

#include <QString>

namespace leafwise {

class LeafwiseSettings;

// The "Printing" settings, read at every print and never written by the
// program. Lengths in inches; a value that is not a number gets its default.
struct PrintSettings {
    double indentLeft = 0.25;
    double indentTop = 0.3; // extra space below the top margin, 1200 twips (5/6 inch) per unit
    double indentRight = 0.1;
    double marginLeft = 0.5;
    double marginTop = 0.75;
    double marginRight = 0.5;
    double marginBottom = 0.55;
    QString headerFontName = QStringLiteral("Arial");
    double headerFontSize = 10;
    bool headerFontItalic = false;
    bool headerFontBold = false;

    static PrintSettings read(const LeafwiseSettings &settings);
    // The extra top space in inches.
    double indentTopInches() const { return indentTop * 1200.0 / 1440.0; }
};

} // namespace leafwise
