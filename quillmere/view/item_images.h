#pragma once

#include <QPixmap>

namespace quillmere {

// The pictures of the outline rows, drawn for this program: the item icons
// by image index (7 regular, 8/9 action open/done, 10..20 project progress,
// plus 14 for branches), the note icon, and the priority pictures 1..5.
namespace ItemImages {

constexpr int IconWidth = 20;
constexpr int IconHeight = 16;
constexpr int PriorityWidth = 16;

QPixmap icon(int imageIndex);
QPixmap noteIcon();
QPixmap priority(int priority);
// The program's picture at the given size (application icon, about box).
QPixmap programPicture(int size);

} // namespace ItemImages

} // namespace quillmere
