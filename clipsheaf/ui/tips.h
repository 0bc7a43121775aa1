#pragma once

#include <QString>

namespace clipsheaf {

// The tip of the day: the program's short help, one topic per paragraph.
namespace Tips {
int count();
// The tip at an index; an index out of range reads as the first tip.
QString text(int index);
// The tip that follows, back to the first after the last.
int next(int index);
} // namespace Tips

} // namespace clipsheaf
