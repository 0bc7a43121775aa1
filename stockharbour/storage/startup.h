#pragma once

#include "stockharbour/storage/data_file.h"
#include "stockharbour/storage/settings_store.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace stockharbour {

struct StartupCommandLine {
    bool noSplash = false; // "ns"
    bool helpOnStart = false; // "fr"
    QString fileArgument; // empty when none
};

// Switches "ns" and "fr" with "-" or "/", any letter case. The file argument
// is the rest of the command line from the first parameter that is not one
// of these switches, so an unquoted path with spaces stays whole.
StartupCommandLine parseStartupCommandLine(const QStringList &arguments);

// What start-up decided: go on, or end (with a message unless it is empty).
struct StartupResult {
    bool proceed = false;
    QString message;
};

namespace StartupMessages {
inline const QString kRegistry = QStringLiteral("Cannot access the registry. Execution aborted.");
inline const QString kOpenData = QStringLiteral("Cannot open data file. Execution aborted.");
inline const QString kLoadSnapshot = QStringLiteral("Cannot load snapshot file. Execution aborted.");
inline const QString kWriteData = QStringLiteral("Cannot write to stock data file. Execution aborted.");
inline const QString kAskDefault = QStringLiteral("Cannot read stock data file. Create a new default one?");
inline const QString kCaption = QStringLiteral("Error!");
} // namespace StartupMessages

// Loads the settings and opens the data (the file argument, or the data
// file, or a new default one). `askYesNo` puts a question to the user.
// A data file that exists but cannot be read is kept as "<name>.damaged"
// before a default one takes its place.
StartupResult runStartup(TSettingsStore &settings, TDataFile &dataFile, const StartupCommandLine &commandLine,
                         const std::function<bool(const QString &)> &askYesNo);

} // namespace stockharbour
