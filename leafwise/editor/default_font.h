#pragma once

#include <QColor>
#include <QString>

class QTextCharFormat;

namespace leafwise {

class LeafwiseSettings;

// The default font of note text as the settings keep it ("FontName",
// "FontSize", "FontBold", "FontItalic", "FontColor" as "00000000",
// "FontStrikeThru", "FontUnderline"), with Arial 10 black as the default.
struct DefaultFont {
    QString name = QStringLiteral("Arial");
    int size = 10;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    bool strikeThrough = false;
    bool underline = false;

    static DefaultFont load(const LeafwiseSettings &settings);
    void store(LeafwiseSettings &settings) const;
    // The character format that applies it.
    QTextCharFormat charFormat() const;

    // The stored colour number: red in the low byte, as the settings
    // have always kept it.
    static QString colorText(const QColor &color);
    static QColor colorFromText(const QString &text);

    bool operator==(const DefaultFont &) const = default;
};

} // namespace leafwise
