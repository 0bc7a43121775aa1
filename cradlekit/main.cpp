// cradlekit: queues the handheld database files named on the command line
// for installation at the next HotSync.

#include "cradlekit/install_library.h"
#include "cradlekit/installer_dialog.h"
#include "cradlekit/message_prompts.h"
#include "cradlekit/program_icon.h"
#include "cradlekit/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Every argument is a file to install, so Qt is shown none of them.
    const QStringList files = cradlekit::filesFromCommandLine(argc, argv);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName("cradlekit");
    QApplication::setWindowIcon(cradlekit::programIcon());

    const QString folder = cradlekit::hotSyncFolder(platform::RegistryStore());
    if (folder.isEmpty()) {
        cradlekit::showWarning(nullptr, cradlekit::texts::kNoDesktop);
        return 0;
    }
    cradlekit::InstallLibrary library;
    if (!library.load(folder)) {
        cradlekit::showWarning(
            nullptr, QString::fromLatin1(cradlekit::texts::kNoLibrary).arg(cradlekit::texts::kDownloadPage));
        return 0;
    }

    cradlekit::CInstallerDlg dialog(library, files, files.isEmpty());
    if (dialog.initialise())
        dialog.exec();
    return 0;
}
