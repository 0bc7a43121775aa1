#pragma once

#include "platform/handheld_install/install_client.h"

#include <QString>
#include <QStringList>

namespace cradlekit {

// The questions and messages an install run needs from its window.
class InstallPrompts {
public:
    virtual ~InstallPrompts() = default;
    // OK / Cancel; true for OK.
    virtual bool confirm(const QString &text) = 0;
    virtual void inform(const QString &text) = 0;
};

namespace texts {
extern const char kAlreadyWaiting[]; // "File %1 already exists in %2's ..."
extern const char kCannotDelete[];
extern const char kInstallError[];
extern const char kInstallManually[];
extern const char kHotSyncNow[];
extern const char kPressHotSync[];
} // namespace texts

struct InstallOutcome {
    int succeeded = 0;
    bool errorMarked = false;
};

// Queues every file for the user at `userIndex` in the library's user list,
// asking before replacing a waiting copy. A refused deletion skips the file
// without marking an error.
InstallOutcome installFiles(platform::HandheldInstallApi &api, int userIndex, const QStringList &files,
                            InstallPrompts &prompts);

// The waiting copy of `file` in the user's install folder: the folder,
// "Install" and the part of the path after its last slash.
QString waitingCopyPath(const QByteArray &userFolder, const QString &file);

} // namespace cradlekit
