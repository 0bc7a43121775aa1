#pragma once

#include "platform/core/tool_help.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The command line every file-format tool shares: `NAME dump FILE` prints FILE
// as JSON, `NAME build JSON FILE` writes FILE from the JSON file, and
// "--help"/"--version" are answered from the tool's help text. A tool supplies
// only its own dump and build; faults are one line "NAME: message" on standard
// error with status 1.
namespace formattool {

struct Commands {
    std::function<int(const QString &file)> dump;
    std::function<int(const QString &jsonPath, const QString &file)> build;
};

// How a command line the tool does not know is answered.
enum class Usage {
    FaultLine, // "NAME: usage: NAME dump FILE | NAME build JSON FILE", status 1
    Synopsis, // "usage: NAME dump FILE" and the build form beneath it, status 2
};

// The help text of a format tool: its two argument forms, a summary and a description.
platform::ToolHelp help(const QString &name, const QString &summary, const QString &description);

// Runs the tool for the process's arguments and returns its exit status.
int run(int argc, char **argv, const platform::ToolHelp &help, const Commands &commands,
        Usage usage = Usage::FaultLine);

// Prints "NAME: message" as one line on standard error and returns 1.
int fail(const QString &message);

// Writes `bytes` to standard output; 0, or a fault when they cannot be written.
int printOutput(const QByteArray &bytes);

} // namespace formattool
