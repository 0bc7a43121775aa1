/*
 * Runs one install pass over a list of files. Each file goes to the library's install call for the
 * chosen user. If a copy is already waiting, and the user agrees, that copy is deleted from the
 * user's install folder and the install is tried once more. Every question and message goes
 * through InstallPrompts, so the window decides how they appear; the texts here are the ones
 * shown.
 */
#include "cradlekit/install_run.h"

#include <QFile>

namespace cradlekit {

namespace texts {
const char kAlreadyWaiting[] = "File %1 already exists in %2's dowloaded directory. \nDo you want to Overwrite?";
const char kCannotDelete[] = "Could not delete the file. Save the Tree as another name and try installing.";
const char kInstallError[] = "An error prevented the file from being installed on your Palm Computing device.";
const char kInstallManually[] =
    "You'll need to install files on your handheld manually. \nSee the 'How to Install Quillmere on Your "
    "Handheld' file for instructions on installing your Palm software.";
const char kHotSyncNow[] = "You should NOW HotSync to install the software on to your Handheld.";
const char kPressHotSync[] = "Press the HotSync button on the cradle to Install.";
} // namespace texts

QString waitingCopyPath(const QByteArray &userFolder, const QString &file)
{
    const qsizetype slash = file.lastIndexOf('/');
    const QString name = slash < 0 ? file : file.mid(slash + 1);
    return QFile::decodeName(userFolder) + "/Install/" + name;
}

InstallOutcome installFiles(platform::HandheldInstallApi &api, int userIndex, const QStringList &files,
                            InstallPrompts &prompts)
{
    InstallOutcome outcome;
    for (const QString &file : files) {
        QByteArray user;
        // The user name is fetched again for each file, by the user's position in the library's
        // list.
        api.getUser(userIndex, &user);
        const QByteArray path = QFile::encodeName(file);
        int result = api.installFile(user, path);
        if (result == platform::HandheldInstallApi::kAlreadyWaiting) {
            const QString question =
                QString::fromLatin1(texts::kAlreadyWaiting).arg(file, QString::fromLocal8Bit(user));
            // Cancel keeps the waiting copy and moves on, counting no success and marking no
            // error.
            if (!prompts.confirm(question))
                continue;
            QByteArray folder;
            if (!api.userDirectory(user, &folder) || !QFile::remove(waitingCopyPath(folder, file))) {
                prompts.inform(QString::fromLatin1(texts::kCannotDelete));
                continue;
            }
            // There is only one retry. A second "already waiting" reply is not zero, so it counts
            // as an error.
            result = api.installFile(user, path);
        }
        if (result == 0) {
            ++outcome.succeeded;
        } else {
            prompts.inform(QString::fromLatin1(texts::kInstallError));
            outcome.errorMarked = true;
        }
    }
    return outcome;
}

} // namespace cradlekit
