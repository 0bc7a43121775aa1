#pragma once

#include <QString>

namespace quillmere {

class HandheldSession;
class HandheldSettings;
class HandheldUi;

// Before saving to `targetPath`: warns when the target lies in the
// handheld backup folder. False when the user cancels the save.
bool confirmSaveTarget(const HandheldSettings &settings, HandheldUi &ui, const QString &targetPath);

// "Open From Backup Folder": the chosen user's backup folder, created on
// request when missing. Returns the file to open as an outline, or empty.
QString openFromBackupFolder(HandheldSession &session, HandheldUi &ui);

} // namespace quillmere
