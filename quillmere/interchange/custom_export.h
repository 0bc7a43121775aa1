#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillmere {

class Outline;

// The delimited table: one line per item in pre-order with the chosen
// fields, each enclosed in the text delimiter and joined by the separator,
// optionally below a line of field names. A delimiter inside a value is
// doubled, as spreadsheets read it, so a value never ends early; line
// breaks inside an enclosed value stay inside it.
namespace CustomExport {

// The thirteen field names, in the order of the "Available Fields" list.
const QStringList &fieldNames();
constexpr int MaxFields = 25;

struct Format {
    QStringList fields; // names from fieldNames(), repeats allowed
    QString separator = QStringLiteral("Tab");
    QString delimiter = QStringLiteral("None");
    bool writeFieldNames = true;
};

// "Tab" a tab, "Comma" a comma, anything else a semicolon.
char separatorChar(const QString &comboText);
// "Single Quote (')" and the double-quote entry; anything else none (0).
char delimiterChar(const QString &comboText);
QString doubleQuoteEntry();

// Only the first MaxFields fields are written.
QByteArray build(const Outline &outline, const Format &format);

} // namespace CustomExport

} // namespace quillmere
