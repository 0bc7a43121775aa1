/*
 * Reads and writes the default note font through the main settings section, and turns it into a
 * character format for the editor. Each field falls back to the struct's default when its value is
 * missing or unusable.
 */
#include "leafwise/editor/default_font.h"

#include "leafwise/store/leafwise_settings.h"

#include <QTextCharFormat>

namespace leafwise {

namespace {
const QString &mainSection()
{
    return LeafwiseSettings::kMain;
}

bool flag(const LeafwiseSettings &settings, const char *name)
{
    // Only a case-insensitive "True" turns a flag on. A missing key reads as "False", and any
    // other text also counts as off.
    return settings.value(mainSection(), QLatin1String(name), QStringLiteral("False"))
               .compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

QString flagText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

QString DefaultFont::colorText(const QColor &color)
{
    // Red 255 gives 255, written as "00000255"; blue 255 gives 255 << 16 = 16711680. Alpha is not
    // stored.
    const uint number = uint(color.red()) | (uint(color.green()) << 8) | (uint(color.blue()) << 16);
    return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
}

QColor DefaultFont::colorFromText(const QString &text)
{
    bool ok = false;
    // Text that is not an unsigned number gives black, and bits above the low 24 are ignored.
    const uint number = text.trimmed().toUInt(&ok);
    if (!ok)
        return Qt::black;
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

DefaultFont DefaultFont::load(const LeafwiseSettings &settings)
{
    DefaultFont font;
    const QString name = settings.value(mainSection(), QStringLiteral("FontName"));
    // An empty name keeps Arial, and a size that is not a number or is not above 0 keeps 10.
    if (!name.isEmpty())
        font.name = name;
    bool ok = false;
    const int size = settings.value(mainSection(), QStringLiteral("FontSize")).toInt(&ok);
    if (ok && size > 0)
        font.size = size;
    font.bold = flag(settings, "FontBold");
    font.italic = flag(settings, "FontItalic");
    // A missing colour reads as "0", which is black.
    font.color = colorFromText(settings.value(mainSection(), QStringLiteral("FontColor"), QStringLiteral("0")));
    font.strikeThrough = flag(settings, "FontStrikeThru");
    font.underline = flag(settings, "FontUnderline");
    return font;
}

void DefaultFont::store(LeafwiseSettings &settings) const
{
    settings.setValue(mainSection(), QStringLiteral("FontName"), name);
    settings.setValue(mainSection(), QStringLiteral("FontSize"), QString::number(size));
    settings.setValue(mainSection(), QStringLiteral("FontBold"), flagText(bold));
    settings.setValue(mainSection(), QStringLiteral("FontItalic"), flagText(italic));
    settings.setValue(mainSection(), QStringLiteral("FontColor"), colorText(color));
    settings.setValue(mainSection(), QStringLiteral("FontStrikeThru"), flagText(strikeThrough));
    settings.setValue(mainSection(), QStringLiteral("FontUnderline"), flagText(underline));
}

QTextCharFormat DefaultFont::charFormat() const
{
    QTextCharFormat format;
    // The stored name becomes the only entry in the family list.
    format.setFontFamilies({name});
    format.setFontPointSize(size);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setForeground(color);
    format.setFontStrikeOut(strikeThrough);
    format.setFontUnderline(underline);
    return format;
}

} // namespace leafwise
