#pragma once

namespace quillmere::handheld_texts {

// Caption of the program's message boxes.
extern const char kCaption[];

extern const char kUserGone[];
extern const char kErrorGettingUser[];
extern const char kMakeSelection[];
extern const char kSavingIntoInstall[];
extern const char kInstallError[];
extern const char kAlreadyWaiting[]; // %1 file, %2 user
extern const char kCannotDelete[];
extern const char kReinstall[];
extern const char kBackupWarning[];
extern const char kCreateBackupFolder[];

} // namespace quillmere::handheld_texts
