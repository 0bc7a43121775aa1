/*
 * Starts the installer. It finds the sync software's folder, loads the install library from there,
 * and shows the dialog only if initialise found handheld users. Each failure shows its own
 * warning, and every path returns 0.
 */
#include "cradlekit/installer_app.h"

#include "platform/handheld_install/install_client.h"
#include "cradlekit/installer_dialog.h"
#include "cradlekit/message_prompts.h"
#include "cradlekit/startup.h"

namespace cradlekit {

int runInstaller(const QStringList &files)
{
    const QString folder = hotSyncFolder(platform::RegistryStore());
    if (folder.isEmpty()) {
        showWarning(nullptr, texts::kNoDesktop);
        return 0;
    }
    platform::HandheldInstallClient library;
    if (!library.load(folder)) {
        showWarning(nullptr, QString::fromLatin1(texts::kNoLibrary).arg(texts::kDownloadPage));
        return 0;
    }
    CInstallerDlg dialog(library, files, files.isEmpty());
    if (dialog.initialise())
        dialog.exec();
    return 0;
}

} // namespace cradlekit
