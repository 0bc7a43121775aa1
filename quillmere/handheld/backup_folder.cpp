/*
 * Handles the two uses of the handheld backup folder: the warning before saving into it, and
 * choosing a file to open from it. Both read the folder from the handheld settings and ask every
 * question through HandheldUi, so the dialogs can be replaced.
 */
#include "quillmere/handheld/backup_folder.h"

#include "quillmere/handheld/handheld_session.h"
#include "quillmere/handheld/handheld_texts.h"
#include "quillmere/handheld/handheld_ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillmere {

namespace {

bool sameFolder(const QString &a, const QString &b)
{
    const QFileInfo left(a);
    const QFileInfo right(b);
    // Existing folders are compared by canonical path, which resolves links; otherwise the cleaned
    // absolute paths are compared as text.
    if (left.isDir() && right.isDir())
        return left.canonicalFilePath() == right.canonicalFilePath();
    return QDir::cleanPath(left.absoluteFilePath()) == QDir::cleanPath(right.absoluteFilePath());
}

} // namespace

bool confirmSaveTarget(const HandheldSettings &settings, HandheldUi &ui, const QString &targetPath)
{
    const QString backupDir = settings.backupDir();
    // There is no warning when it is switched off or when no backup folder is stored.
    if (!settings.warnSave() || backupDir.isEmpty())
        return true;
    if (!sameFolder(QFileInfo(targetPath).absolutePath(), backupDir))
        return true;
    return ui.confirm(handheld_texts::kBackupWarning);
}

QString openFromBackupFolder(HandheldSession &session, HandheldUi &ui)
{
    HandheldSettings &settings = session.settings();
    const HandheldUserState state = HandheldSettings::stateOf(settings.state());
    // Only a known user has a backup folder; NoUser and any other state give empty.
    if (state != HandheldUserState::OneUser && state != HandheldUserState::ChosenUser)
        return {};
    if (!session.ensureLoaded())
        return {};
    platform::HandheldInstallApi &api = session.api();
    QByteArray user;
    QByteArray folder;
    if (api.getUser(settings.userIndex(), &user) <= 0 || !api.userDirectory(user, &folder))
        return {};

    const QString backup = QFile::decodeName(folder) + "/BackUp";
    // A missing folder is created only if the user confirms, and empty is returned either way.
    if (!QFileInfo(backup).isDir()) {
        if (ui.confirm(handheld_texts::kCreateBackupFolder))
            QDir().mkpath(backup);
        return {};
    }
    return ui.chooseBackupFile(backup);
}

} // namespace quillmere
