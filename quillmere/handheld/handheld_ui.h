#pragma once

#include <QString>

namespace platform {
class HandheldInstallApi;
}

namespace quillmere {

class HandheldSettings;

// What the handheld logic asks of the user interface. The widget side is
// HandheldDialogs; tests script their own answers.
class HandheldUi {
public:
    virtual ~HandheldUi() = default;

    // Runs the user list dialog; returns the chosen library user index, or
    // the initially selected one when the dialog was cancelled.
    virtual int chooseUser(platform::HandheldInstallApi &api, HandheldSettings &settings) = 0;
    virtual void message(const QString &text) = 0;
    // OK / Cancel; true for OK.
    virtual bool confirm(const QString &text) = 0;
    // The "Install Tree On Handheld?" question; true for "Install".
    virtual bool askInstall() = 0;
    // A file chosen from the backup folder, or empty.
    virtual QString chooseBackupFile(const QString &folder) = 0;
};

} // namespace quillmere
