#pragma once

#include <QString>

#include <optional>

namespace clipsheaf {

// The example data file shipped for the example page, and what the
// configuration window needs to steer the user away from editing it.
namespace ExampleFile {

inline constexpr char kFileName[] = "clexdata.db";

// True when the path names the example data file (by file name).
bool isExample(const QString &dataFilePath);
QString pathIn(const QString &folder);

// What the "Open Data File" dialog starts with after the user agreed to
// leave the example file: the folder and name of "prevfile", and whether
// that file still exists (then the dialog is preceded by the notice that
// the previous file was found).
struct OpenDialogStart {
    QString folder;
    QString fileName; // "data.db" when there is no previous file
    bool previousFound = false;
};
OpenDialogStart openDialogStart(const QString &prevfile);

// The new "prevfile" when the user opens `opening` while `current` is
// loaded: the current path when the example file is being opened,
// otherwise nothing (the setting is left as it is).
std::optional<QString> prevfileOnOpen(const QString &current, const QString &opening);

// A file name chosen in a save dialog, with ".db" appended when it does not
// already end so (compared without regard to case).
QString withDbExtension(const QString &chosen);

} // namespace ExampleFile
} // namespace clipsheaf
