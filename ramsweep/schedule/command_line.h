#pragma once

#include <QStringList>

#include <optional>

namespace ramsweep {

// The start-up values STARTUP reads, each missing when not stored.
struct StartupValues {
    std::optional<int> amountIndex;
    std::optional<int> count;
    std::optional<int> delay;
    std::optional<int> idleMode;
};

// What the command line asks for.
struct CommandLineRequest {
    bool startJob = false; // at least one argument
    std::optional<int> amountMb; // none: the default amount
    int passes = 4;
    int delaySeconds = 5;
    int idleMode = 0;
    bool closeAfterJob = false;
    bool startup = false; // also hides the task-bar button when minimised
};

// `arguments` excludes the program name.
CommandLineRequest parseCommandLine(const QStringList &arguments, const StartupValues &startup);

enum class InstallHook { None, Install, Uninstall };
// Decided by the last argument.
InstallHook installHook(const QStringList &arguments);

} // namespace ramsweep
