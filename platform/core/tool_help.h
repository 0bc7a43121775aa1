#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// What a command-line tool says of itself. One text serves "--help", "--version"
// and the manual page made from them at build time, so the three never differ.
struct ToolHelp {
    QString name; // the command, e.g. "pdbtool"
    QString summary; // one line: what the tool is for
    QStringList synopsis; // argument forms after the name, e.g. "dump FILE"
    QString description; // paragraphs separated by blank lines
    QStringList options; // extra "  --flag  text" lines beyond --help and --version
};

// The text "--help" prints.
QString helpText(const ToolHelp &help);

// The line "--version" prints: "<name> <suite version>".
QString versionText(const ToolHelp &help);

// When the arguments (without the program name) are exactly "--help", "-h" or
// "--version", prints the answer on standard output and returns the exit code 0;
// otherwise returns nothing and the tool goes on.
std::optional<int> answerHelpOrVersion(const QStringList &arguments, const ToolHelp &help);

} // namespace platform
