#pragma once

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMap>
#include <QString>

namespace ramsweep {

// The tray icon's pictures, looked up by resource name ("ICON_GREEN",
// "ICON_RED_O", "ICON_WORK2", ...), and the number drawn into them.
class TrayPictures {
public:
    // A 16 × 16 picture; a null image for an unknown name.
    static QImage picture(const QString &name);

    // The picture with `text` drawn centred at height `centreY`.
    QImage drawNumber(const QString &pictureName, int centreY, const QString &text);

    // The font for texts of this length, searched once and kept.
    const QFont &numberFont(int length);

private:
    QMap<int, QFont> m_fonts;
};

} // namespace ramsweep
