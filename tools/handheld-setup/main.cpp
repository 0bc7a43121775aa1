// handheld-setup: creates (or extends) a desktop sync folder tree, installs
// the install library into it and records it as "HotSyncPath".
//
//   handheld-setup [--root FOLDER] [--user NAME]... [--list]

#include "platform/core/registry_store.h"
#include "platform/handheld_install/install_client.h"
#include "platform/handheld_install/sync_tree.h"

#include "platform/core/suite_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>

namespace {

using platform::sync_software::kCoreKey;
// File name of the install library; the same name is used to find the built copy and to name the
// copy placed in the sync tree.
const char *const kLibraryName = platform::sync_software::kLibraryFileName;
// The sync program the path names; only its folder matters to the programs.
const char kSyncProgram[] = "HotSync";

// Looks first in a "lib" folder one level above the tool's own folder, then in the installed
// folder beside it, and returns the canonical path of the first copy that exists. If neither
// exists, it still returns the installed-folder path, so the copy in installLibrary fails with a
// message that names where the library was expected.
QString builtLibrary()
{
    const QString toolFolder = QCoreApplication::applicationDirPath();
    for (const QString &folder : {toolFolder + "/../lib", toolFolder + "/" + INSTAIDE_INSTALLED_FOLDER}) {
        const QString candidate = folder + '/' + kLibraryName;
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).canonicalFilePath();
    }
    return toolFolder + "/" + INSTAIDE_INSTALLED_FOLDER + '/' + kLibraryName;
}

// Copies the library into the tree under a temporary name and renames it into
// place, so a program that has the old copy loaded keeps a whole file.
bool installLibrary(const QString &root, QString *error)
{
    const QString source = builtLibrary();
    const QString target = root + '/' + kLibraryName;
    const QString temp = target + ".new";
    // QFile::copy refuses to overwrite an existing file, so a ".new" file left behind by an
    // earlier failed run would otherwise block every later install.
    QFile::remove(temp);
    if (!QFile::copy(source, temp)) {
        *error = QStringLiteral("cannot copy %1 to %2").arg(source, temp);
        return false;
    }
    // The C rename is used because QFile::rename refuses an existing target; on POSIX systems it
    // replaces the old library in one step.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        // Removes the temporary copy so a failed replace leaves only the old library in the tree.
        QFile::remove(temp);
        *error = QStringLiteral("cannot replace %1").arg(target);
        return false;
    }
    return true;
}

// Prints the message with the tool's name to standard error and returns exit status 1, so main can
// write "return fail(...)".
int fail(const QString &message)
{
    QTextStream(stderr) << "handheld-setup: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(SUITE_VERSION));
    QCoreApplication::setApplicationName("handheld-setup");

    QCommandLineParser parser;
    parser.setApplicationDescription("Prepares a desktop sync folder tree for handheld installs: installs the install "
                                     "library into FOLDER, adds the given handheld users (each with a BackUp and an "
                                     "Install folder) and records the tree as \"HotSyncPath\".");
    parser.addHelpOption();
    parser.addVersionOption();
    const QString defaultRoot =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/handheld-sync";
    QCommandLineOption rootOption("root", "The sync tree folder (default: " + defaultRoot + ").", "FOLDER",
                                  defaultRoot);
    QCommandLineOption userOption("user",
                                  "Adds a handheld user; may be given several times "
                                  "and may be empty (--user=).",
                                  "NAME");
    QCommandLineOption listOption("list", "Lists the users of the tree afterwards.");
    parser.addOptions({rootOption, userOption, listOption});
    parser.process(app);
    // The tool takes options only; any positional argument is refused before anything is created.
    if (!parser.positionalArguments().isEmpty())
        return fail("unexpected argument " + parser.positionalArguments().first() + " (see --help)");

    // Made absolute because the path is stored in the registry value and must stay valid from any
    // working directory.
    const QString root = QDir(parser.value(rootOption)).absolutePath();
    if (!QDir().mkpath(root))
        return fail("cannot create " + root);

    // Users are added in the order given on the command line. The first failure stops the tool
    // before the library is installed or the registry is written; an empty name (--user=) is
    // passed through as it is.
    instaide::SyncTree tree(QFile::encodeName(root).toStdString());
    for (const QString &name : parser.values(userOption)) {
        std::string error;
        if (!tree.addUser(name.toLocal8Bit().toStdString(), &error))
            return fail(QString::fromLocal8Bit(error.c_str()));
    }
    // The users file is written only when it is missing, so the list kept by an existing tree, or
    // the one addUser just wrote, is never replaced.
    if (!QFileInfo::exists(root + '/' + instaide::SyncTree::kUsersFile)) {
        // An empty list, so the library reports no users rather than a damaged tree.
        QFile list(root + '/' + instaide::SyncTree::kUsersFile);
        if (!list.open(QIODevice::WriteOnly) || list.write(instaide::SyncTree::kFormatLine) < 0 || list.write("\n") < 0)
            return fail("cannot write " + list.fileName());
    }

    QString error;
    // Runs only after the tree and its user list exist, so the library is never installed into a
    // tree that is only half made.
    if (!installLibrary(root, &error))
        return fail(error);

    // The value names a program file inside the tree rather than the tree folder itself; this tool
    // never creates that file.
    platform::RegistryKey key = platform::RegistryStore().createKey(kCoreKey);
    if (!key.isValid() || !key.writeString(platform::sync_software::kPathValue, root + '/' + kSyncProgram))
        return fail("cannot write \"HotSyncPath\" into the registry store");

    QTextStream out(stdout);
    // Listing runs after every write has succeeded. Each line holds the user's position in the
    // list, the name and the folder, separated by tabs.
    if (parser.isSet(listOption)) {
        const auto users = tree.users();
        if (!users)
            return fail("the user list is damaged");
        int index = 0;
        for (const instaide::SyncUser &user : *users)
            out << index++ << '\t' << QString::fromLocal8Bit(user.name.c_str()) << '\t'
                << QString::fromLocal8Bit(user.folder.c_str()) << '\n';
    }
    return 0;
}
