/*
 * Checks how the registry's program path becomes the folder the program loads from, and that every
 * command-line argument is taken as a file name.
 */
#include "cradlekit/startup.h"
#include "platform/handheld_install/install_client.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(HotSyncFolder, CutsTheProgramPathAtItsLastSlash)
{
    QTemporaryDir dir;
    platform::RegistryStore store(dir.path());
    EXPECT_EQ(cradlekit::hotSyncFolder(store), "") << "no key";

    struct Case {
        QString value;
        QString folder;
    };
    const QString longPath = "/" + QString(1100, 'a') + "/HotSync";
    // The value is cut at its last slash, so a trailing slash is simply dropped. A value with no
    // slash, a slash only at the start, or an overlong path each gives an empty folder.
    for (const Case &c : {Case {"", ""}, Case {"/opt/palm/HotSync", "/opt/palm"}, Case {"/opt/palm/", "/opt/palm"},
                          Case {"HotSync", ""}, Case {"/HotSync", ""}, Case {longPath, ""}}) {
        store.createKey(platform::sync_software::kCoreKey).writeString(platform::sync_software::kPathValue, c.value);
        EXPECT_EQ(cradlekit::hotSyncFolder(store), c.folder) << c.value.left(40).toStdString();
    }
}

TEST(CommandLine, EveryArgumentIsAFileTakenUnchanged)
{
    char program[] = "cradlekit";
    char a[] = "-platform";
    char b[] = "/tmp/My Tree.pdb";
    char c[] = "--help";
    char *argv[] = {program, a, b, c, nullptr};
    EXPECT_EQ(cradlekit::filesFromCommandLine(4, argv), (QStringList {"-platform", "/tmp/My Tree.pdb", "--help"}));
    // With argc 1 only the program name is present, so the list is empty.
    EXPECT_TRUE(cradlekit::filesFromCommandLine(1, argv).isEmpty());
}

} // namespace
