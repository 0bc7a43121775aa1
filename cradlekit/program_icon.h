#pragma once

#include <QIcon>

namespace cradlekit {

// The program icon: a handheld standing in its cradle, drawn at the usual
// small and large sizes.
QIcon programIcon();

} // namespace cradlekit
