#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace clipsheaf {

// Checks a category name typed by the user against the names already in use
// (`others` must not contain the category being renamed). Returns the message
// to show, or nothing when the name can be taken (after trimming).
std::optional<QString> categoryNameProblem(const QString &name, const QStringList &others);

// True when the text reads as a whole decimal integer, as the data file's
// number lines are read.
bool isIntegerText(QStringView text);
std::optional<qint32> parseIntegerText(QStringView text);

} // namespace clipsheaf
