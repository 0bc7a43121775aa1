#pragma once

#include <QIcon>

namespace stockharbour {

// The 18-pixel state glyphs of the miscellaneous image list the alert
// window shows before a portfolio name: 1 below target, 2 above target,
// 3 update error.
struct StateGlyphs {
    QIcon below;
    QIcon above;
    QIcon error;

    static StateGlyphs drawn();
};

} // namespace stockharbour
