#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// Where a program's own HTML manual is. The manual lies in share/doc/<program>/
// one level above the program's folder, both when installed (<prefix>/bin and
// <prefix>/share/doc) and in a build tree (build/bin and build/share/doc), so
// the program never needs to know which it is.
namespace ProgramManual {

QString folder(const QString &program);

// The page as a file URL, with the anchor as its fragment; an empty URL when the
// page is not there.
QUrl page(const QString &program, const QString &fileName, const QString &anchor = {});

} // namespace ProgramManual

} // namespace platform
