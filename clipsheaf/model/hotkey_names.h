#pragma once

#include <QStringList>

namespace clipsheaf {

// The keys the pop-up list's hot key can use, in the order of the key list;
// the "hkindex" setting is an index into it.
const QStringList &hotkeyNames();
int defaultHotkeyIndex(); // "V"

} // namespace clipsheaf
