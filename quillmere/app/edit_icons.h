#pragma once

#include <QIcon>

namespace quillmere {

// Tool bar pictures for Cut, Copy and Paste, drawn here so they read the
// same on a desktop without an icon theme; a theme's own pictures come first.
namespace EditIcons {
QIcon cut();
QIcon copy();
QIcon paste();
} // namespace EditIcons

} // namespace quillmere
