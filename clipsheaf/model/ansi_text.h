#pragma once

#include <QString>
#include <QStringView>

namespace clipsheaf {

// CR LF searching in data-file texts (their code-page conversion is
// platform::Cp1252), skipping ahead to each LF.
qsizetype nextCrLf(QStringView text, qsizetype from);
qsizetype countCrLf(QStringView text);

} // namespace clipsheaf
