#pragma once

#include <QStringList>
#include <QStringView>

namespace stockharbour {

// Two readers of comma text, because the two sources differ: a settings
// value is written by toCommaText (every entry quoted) and an unquoted entry
// in it keeps its blanks, as a hand-edited site name may hold them; a line
// of the quote service pads its fields with blanks, which are dropped there.

// The settings' list form: every entry quoted ("" inside for one quote
// mark), joined by commas.
QString toCommaText(const QStringList &list);
// Reads the settings' list form: only a comma ends an unquoted entry, and
// anything after a closing quote up to the next comma is dropped.
QStringList fromCommaText(const QString &text);

// Splits one line by comma-text rules: white space and control characters
// between fields are skipped, a field opening with a double quote runs to
// the closing quote ("" inside stands for one), an unquoted field ends at a
// comma or white space, and two commas in a row give an empty field.
QStringList splitCommaText(QStringView line);

} // namespace stockharbour
