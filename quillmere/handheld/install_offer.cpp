/*
 * Runs the install question after a save. The settings and the stored state decide whether to ask,
 * the session supplies the loaded library, and a loop installs the saved file, asking on each pass
 * whether to overwrite a copy already waiting for the handheld user.
 */
#include "quillmere/handheld/install_offer.h"

#include "quillmere/handheld/handheld_session.h"
#include "quillmere/handheld/handheld_texts.h"
#include "quillmere/handheld/handheld_ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillmere {

bool sameFilePath(const QString &a, const QString &b)
{
    const QFileInfo left(a);
    const QFileInfo right(b);
    // Canonical paths resolve links and dot segments but exist only for files on disk, so
    // otherwise the cleaned absolute paths are compared as text.
    if (left.exists() && right.exists())
        return left.canonicalFilePath() == right.canonicalFilePath();
    return QDir::cleanPath(left.absoluteFilePath()) == QDir::cleanPath(right.absoluteFilePath());
}

InstallOfferResult offerInstall(HandheldSession &session, HandheldUi &ui, const QString &savedPath)
{
    HandheldSettings &settings = session.settings();
    // Only state "1" stops the offer, so Undecided, OneUser and ChosenUser all reach the question.
    if (!settings.installOffer() || HandheldSettings::stateOf(settings.state()) == HandheldUserState::NoUser)
        return InstallOfferResult::NotOffered;
    if (!ui.askInstall())
        return InstallOfferResult::Declined;
    if (!session.ensureLoaded()) {
        ui.message(handheld_texts::kReinstall);
        return InstallOfferResult::Failed;
    }

    platform::HandheldInstallApi &api = session.api();
    QByteArray user;
    // A user name that cannot be read ends the offer with no message shown.
    if (api.getUser(settings.userIndex(), &user) <= 0)
        return InstallOfferResult::Failed;
    const QByteArray path = QFile::encodeName(savedPath);
    const QString fileName = QFileInfo(savedPath).fileName();
    // Every pass ends in a return, except an agreed overwrite whose waiting copy was deleted,
    // which then calls installFile again.
    for (;;) {
        QByteArray folder;
        if (!api.userDirectory(user, &folder)) {
            ui.message(handheld_texts::kInstallError);
            return InstallOfferResult::Failed;
        }
        // The waiting copy is the file of the same name under the user's Install folder, and it is
        // rebuilt each pass from a fresh folder lookup.
        const QString waitingCopy = QFile::decodeName(folder) + "/Install/" + fileName;
        // Installing the file onto itself is not attempted, and this case is reported instead.
        if (sameFilePath(waitingCopy, savedPath)) {
            ui.message(handheld_texts::kSavingIntoInstall);
            return InstallOfferResult::SavedIntoInstall;
        }
        const int result = api.installFile(user, path);
        if (result == 0)
            return InstallOfferResult::Installed;
        if (result != platform::HandheldInstallApi::kAlreadyWaiting) {
            ui.message(handheld_texts::kInstallError);
            return InstallOfferResult::Failed;
        }
        if (!ui.confirm(
                QString::fromLatin1(handheld_texts::kAlreadyWaiting).arg(savedPath, QString::fromLocal8Bit(user))))
            return InstallOfferResult::OverwriteCancelled;
        if (!QFile::remove(waitingCopy)) {
            ui.message(handheld_texts::kCannotDelete);
            return InstallOfferResult::Failed;
        }
    }
}

} // namespace quillmere
