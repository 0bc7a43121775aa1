#pragma once

#include "stockharbour/model/cell_text.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace stockharbour {

// The program's pictures, drawn once on first use: the 18-pixel action
// images, the miscellaneous list (0 totals mark, 1 below target, 2 above
// target, 3 update error, 4 download done, 5 busy, 6 failed), the 14-pixel
// arrow list (0 down, 1 sort descending, 2 unchanged, 3 sort ascending,
// 4 up, 5 down since sale, 6 up since sale), and the application and tray
// icons.
namespace StockImages {

// By action name without its "act" prefix ("FileNew", "StockBuy", ...);
// a null icon for a name with no picture.
QIcon action(const QString &name);
QPixmap misc(int index);
QPixmap arrow(ArrowGlyph glyph);
QIcon application();
QIcon trayOnline();
QIcon trayOffline();
// The product picture of the splash window and the About box.
QPixmap logo(int height);

} // namespace StockImages

} // namespace stockharbour
