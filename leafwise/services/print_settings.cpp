/*
 * Builds PrintSettings from the Printing section of LeafwiseSettings, starting from
 * default-constructed values and replacing each one that the stored text validly supplies.
 */
#include "leafwise/services/print_settings.h"

#include "leafwise/store/leafwise_settings.h"

namespace leafwise {

namespace {

double number(const LeafwiseSettings &s, const char *name, double fallback)
{
    // Stored by hand, so both "0.5" and a locale's "0,5" are read.
    QString text = s.value(LeafwiseSettings::kPrinting, QLatin1String(name)).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Only values from 0 up to, but not including, 100 are kept; e.g. '0,5' reads as 0.5, while
    // '150', '-1' or an empty value give the fallback.
    return ok && value >= 0 && value < 100 ? value : fallback;
}

bool yes(const LeafwiseSettings &s, const char *name)
{
    // True only for 'Yes' in any letter case; a missing or different value gives false, which
    // replaces the default.
    return s.value(LeafwiseSettings::kPrinting, QLatin1String(name))
               .trimmed()
               .compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
}

} // namespace

PrintSettings PrintSettings::read(const LeafwiseSettings &settings)
{
    PrintSettings p;
    p.indentLeft = number(settings, "IndentLeft", p.indentLeft);
    p.indentTop = number(settings, "IndentTop", p.indentTop);
    p.indentRight = number(settings, "IndentRight", p.indentRight);
    p.marginLeft = number(settings, "MarginLeft", p.marginLeft);
    p.marginTop = number(settings, "MarginTop", p.marginTop);
    p.marginRight = number(settings, "MarginRight", p.marginRight);
    p.marginBottom = number(settings, "MarginBottom", p.marginBottom);
    const QString font = settings.value(LeafwiseSettings::kPrinting, QStringLiteral("HeaderFontName")).trimmed();
    if (!font.isEmpty())
        p.headerFontName = font;
    const double size = number(settings, "HeaderFontSize", p.headerFontSize);
    // A size that passes number() but is under 4, e.g. '3', leaves the default size in place.
    if (size >= 4)
        p.headerFontSize = size;
    p.headerFontItalic = yes(settings, "HeaderFontItalic");
    p.headerFontBold = yes(settings, "HeaderFontBold");
    return p;
}

} // namespace leafwise
