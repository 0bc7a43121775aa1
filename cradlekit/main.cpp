// cradlekit: queues the handheld database files named on the command line
// for installation at the next HotSync.

#include "cradlekit/installer_app.h"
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
    return cradlekit::runInstaller(files);
}
