#pragma once

#include <QString>

namespace clipsheaf {

// Line breaks between the desktop's clipboard (LF, the Linux convention) and
// the items (CR LF, which the alias and data file rules count).
QString textFromClipboard(const QString &text);
QString textForClipboard(const QString &text);

} // namespace clipsheaf
