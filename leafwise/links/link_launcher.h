#pragma once

#include <QString>

namespace leafwise {

// Activates one link value (`LaunchLink`): a mail item or folder through
// the mail store's review, an explorer command as the folder in the file
// manager, a program started directly with its parameters split into arguments (never
// through a shell), anything else handed to the desktop's opener. The
// result names the message the user is shown, if any.
class LinkLauncher {
public:
    enum class Result { Nothing, Launched, MailItemFailed, MailFolderFailed, ResourceFailed };

    // `mailRoot` is the user's mail store, where folder links (and item
    // links naming no store) are looked up.
    static Result launch(const QString &value, const QString &mailRoot);
    // The information text for a failed result; empty otherwise.
    static QString message(Result result);
};

} // namespace leafwise
