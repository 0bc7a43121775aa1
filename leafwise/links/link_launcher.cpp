/*
 * Turns a stored link value into an action and reports the outcome as a Result. launch first sorts
 * the value by linkKindOf and sends mail items and folders to MailReview. It then checks for an
 * explorer command, then uses launchTargetOf with isProgramFile to split off a program and its
 * parameters. Anything left goes to platform::Shell::open. message maps each failed Result to the
 * text the user is shown.
 */
#include "leafwise/links/link_launcher.h"

#include "leafwise/links/link_value.h"
#include "leafwise/services/mail_review.h"

#include "platform/core/shell.h"

#include <QDir>
#include <QFileInfo>

namespace leafwise {

namespace {
// Given to launchTargetOf so that a program path without an .EXE ending is still found before a
// blank.
bool isProgramFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

LinkLauncher::Result openOrFail(bool ok)
{
    return ok ? LinkLauncher::Result::Launched : LinkLauncher::Result::ResourceFailed;
}
} // namespace

LinkLauncher::Result LinkLauncher::launch(const QString &value, const QString &mailRoot)
{
    if (value.isEmpty())
        return Result::Nothing;
    switch (linkKindOf(value)) {
    case LinkKind::MailItem:
        return MailReview::openLink(value, mailRoot) ? Result::Launched : Result::MailItemFailed;
    case LinkKind::MailFolder:
        return MailReview::openLink(value, mailRoot) ? Result::Launched : Result::MailFolderFailed;
    case LinkKind::ProgramWithParameters:
    case LinkKind::Other:
        break;
    }
    if (const std::optional<QString> folder = explorerFolderOf(value)) {
        QString dir = QDir::fromNativeSeparators(folder->trimmed());
        return openOrFail(QFileInfo(dir).isDir() && platform::Shell::open(dir));
    }
    const LaunchTarget target = launchTargetOf(value, isProgramFile);
    const QString file = target.file.trimmed();
    // The program path is taken when parameters were split off or when the trimmed file is itself
    // an executable file; parameters after a file that is not a program fail instead of being
    // opened as a document.
    if (!target.parameters.trimmed().isEmpty() || (isProgramFile(file) && !QFileInfo(file).isDir())) {
        if (!isProgramFile(file))
            return Result::ResourceFailed;
        return openOrFail(platform::Shell::startProgram(file, splitParameters(target.parameters), QDir::currentPath()));
    }
    // A web address written without its scheme ("www.example.org").
    if (file.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return openOrFail(platform::Shell::open(QStringLiteral("http://") + file));
    return openOrFail(platform::Shell::open(file));
}

QString LinkLauncher::message(Result result)
{
    switch (result) {
    case Result::MailItemFailed:
        return QStringLiteral("Outlook Item could not be opened.");
    case Result::MailFolderFailed:
        return QStringLiteral("Outlook Folder could not be opened.");
    case Result::ResourceFailed:
        return QStringLiteral("Resource could not be accessed.");
    case Result::Nothing:
    case Result::Launched:
        break;
    }
    return {};
}

} // namespace leafwise
