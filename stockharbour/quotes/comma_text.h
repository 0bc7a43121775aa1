#pragma once

#include <QStringList>
#include <QStringView>

namespace stockharbour {

// Splits one line by comma-text rules: white space and control characters
// between fields are skipped, a field opening with a double quote runs to
// the closing quote ("" inside stands for one), an unquoted field ends at a
// comma or white space, and two commas in a row give an empty field.
QStringList splitCommaText(QStringView line);

} // namespace stockharbour
