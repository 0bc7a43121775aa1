/*
 * Turns the command line into switches and a file argument, then runs the start-up sequence.
 * runStartup loads the settings, then opens one of: the named file, a snapshot, the stored data
 * file, or a new default file. It reports failure through a message for the caller to show.
 */
#include "stockharbour/storage/startup.h"

#include <QFile>
#include <QFileInfo>

namespace stockharbour {

namespace {

bool isSwitch(const QString &argument, const QString &name)
{
    // Requires exactly one prefix character plus the name: "-NS" and "/ns" match, "--ns" does not.
    return argument.size() == name.size() + 1 &&
        (argument.startsWith(QLatin1Char('-')) || argument.startsWith(QLatin1Char('/'))) &&
        argument.mid(1).compare(name, Qt::CaseInsensitive) == 0;
}

// Keeps an unreadable data file aside so writing a default one loses nothing.
void keepDamagedFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    QString target = path + QStringLiteral(".damaged");
    // Picks the first free name: ".damaged", then ".damaged2", ".damaged3" and so on.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".damaged%1").arg(n);
    QFile::copy(path, target);
}

} // namespace

StartupCommandLine parseStartupCommandLine(const QStringList &arguments)
{
    StartupCommandLine result;
    int first = -1;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (isSwitch(a, QStringLiteral("ns")))
            result.noSplash = true;
        else if (isSwitch(a, QStringLiteral("fr")))
            result.helpOnStart = true;
        else if (first < 0)
            first = i;
    }
    if (first >= 0)
        result.fileArgument = arguments.mid(first).join(QLatin1Char(' '));
    return result;
}

StartupResult runStartup(TSettingsStore &settings, TDataFile &dataFile, const StartupCommandLine &commandLine,
                         const std::function<bool(const QString &)> &askYesNo)
{
    using namespace StartupMessages;
    if (!settings.load())
        return {false, kRegistry};

    if (!commandLine.fileArgument.isEmpty()) {
        const QString &file = commandLine.fileArgument;
        if (TDataFile::isSnapshotPath(file)) {
            // The data file's path is set to the stored one before the snapshot's contents load;
            // settings.DataFileName is left unchanged.
            dataFile.setPath(settings.DataFileName);
            if (!dataFile.loadFile(file))
                return {false, kLoadSnapshot};
            return {true, {}};
        }
        const QString previous = settings.DataFileName;
        settings.DataFileName = file;
        dataFile.setPath(file);
        if (!dataFile.open()) {
            // Both are restored, so a file that failed to open is not recorded as the data file.
            settings.DataFileName = previous;
            dataFile.setPath(previous);
            return {false, kOpenData};
        }
        return {true, {}};
    }

    dataFile.setPath(settings.DataFileName);
    if (dataFile.open())
        return {true, {}};
    // On a first run no question is asked. A refusal ends start-up without a message.
    if (!settings.FirstRun && !askYesNo(kAskDefault))
        return {false, {}};

    keepDamagedFile(settings.DataFileName);
    const QString defaultFile = settings.programFolder() + QStringLiteral("Default.shd");
    // A Default.shd in the program folder is loaded, then saved under the data file's name and
    // reopened. Without one, the data are reset to the built-in defaults.
    if (QFileInfo::exists(defaultFile) && dataFile.loadFile(defaultFile)) {
        dataFile.setPath(settings.DataFileName);
        if (!dataFile.save() || !dataFile.open())
            return {false, kWriteData};
    } else {
        dataFile.data().resetToDefault();
    }
    if (!dataFile.save())
        return {false, kWriteData};
    return {true, {}};
}

} // namespace stockharbour
