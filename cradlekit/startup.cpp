/*
 * Startup helpers, plus the messages shown when the sync software or its users are missing.
 * hotSyncFolder asks the platform for the sync program's path and returns its folder.
 * filesFromCommandLine turns the raw arguments into file paths.
 */
#include "cradlekit/startup.h"

#include "platform/handheld_install/install_client.h"

#include <QFile>

namespace cradlekit {

namespace texts {
const char kNoDesktop[] =
    "The Palm Desktop Software has not been installed on this system.\nCannot proceed with installing the "
    "QMP Reference tree.\nSee the 'How to Install Quillmere on Your Handheld' file to install the QMP "
    "Reference tree on your handheld.";
const char kDownloadPage[] = "http://www.palm.com/support/downloads/";
const char kNoLibrary[] =
    "The Palm Desktop software version 3.0 or later must be installed before we can put software on your "
    "handheld. \nPlease download the current version at: %1 \nSee the Read Me First file to install Palm "
    "Software on your handheld.";
const char kNoUsers[] =
    "No handheld user has been setup on this system. \nSee the 'How to Install Quillmere on Your Handheld' "
    "file for instructions on installing your Palm software. ";
const char kPlaceOnCradle[] = "Place your handheld on the cradle for HotSync.";
} // namespace texts

namespace {
constexpr qsizetype kValueBuffer = 1024;
} // namespace

QString hotSyncFolder(const platform::RegistryStore &store)
{
    const QString path = platform::sync_software::programPath(store);
    // A path of 1024 bytes or more in the file-name encoding is rejected, since it would not fit
    // the value buffer with its ending zero.
    if (QFile::encodeName(path).size() >= kValueBuffer)
        return {};
    return platform::sync_software::folderOf(path);
}

QStringList filesFromCommandLine(int argc, char **argv)
{
    QStringList files;
    // Starts at 1 to skip the program name, and decodes each argument with the file-name encoding.
    for (int i = 1; i < argc; ++i)
        files << QFile::decodeName(argv[i]);
    return files;
}

} // namespace cradlekit
