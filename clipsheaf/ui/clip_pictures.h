#pragma once

#include <QIcon>

namespace clipsheaf {

// The program's pictures, drawn here rather than shipped as files: the
// application icon, the tray pictures and the tree and option bar glyphs.
namespace ClipPictures {
QIcon appIcon();
// Active: minimised with its menu; inactive: the configuration window is open.
QIcon trayIcon(bool active);
QIcon category(bool open);
QIcon textItem();
QIcon imageItem();
// Option bar pictures, in the order of the pages.
QIcon optionPage(int page);
} // namespace ClipPictures

} // namespace clipsheaf
