#include "platform/core/registry_store.h"
#include "platform/handheld_install/install_client.h"
#include "platform/testing/test_environment.h"
#include "platform/testing/xdotool.h"
#include "platform/handheld_install/testing/sync_tree_fixture.h"

#include <QFile>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::testing::activateWindow;
using platform::testing::SyncTreeFixture;
using platform::testing::waitForWindow;
using platform::testing::xdotool;

// Presses Return in the program's window with this caption until another
// window with the caption `next` appears (Qt takes the focus a moment after
// the window manager gives it). An empty `next` waits for the program to end.
bool pressReturnIn(QProcess &program, const QString &caption, const QString &next)
{
    const auto id = waitForWindow(caption, 15000, program.processId());
    if (!id)
        return false;
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (!activateWindow(*id) || !xdotool({"key", "--clearmodifiers", "Return"}))
            return next.isEmpty() && program.waitForFinished(1000);
        if (next.isEmpty() ? program.waitForFinished(1000)
                           : waitForWindow(next, 1000, program.processId(), *id).has_value())
            return true;
    }
    return false;
}

class ProgramTest : public ::testing::Test {
protected:
    void start(const QStringList &files)
    {
        program.start(platform::testing::builtExecutable("cradlekit"), files);
        ASSERT_TRUE(program.waitForStarted());
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }
    bool finished()
    {
        if (program.state() != QProcess::NotRunning)
            program.waitForFinished(15000);
        return program.state() == QProcess::NotRunning && program.exitStatus() == QProcess::NormalExit;
    }

    QProcess program;
};

// One test per way the program starts. What the dialog then does with each
// file (errors, waiting copies) is tested on the dialog itself.
TEST_F(ProgramTest, QueuesTheFileNamedOnTheCommandLine)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    const QString file = tree.makeFile("My Trees/QM_Reference.pdb", "reference");
    start({file});
    ASSERT_TRUE(pressReturnIn(program, "Vellandt Palm Installer", "cradlekit")); // the HotSync-now message
    ASSERT_TRUE(pressReturnIn(program, "cradlekit", {}));
    EXPECT_TRUE(finished());
    EXPECT_EQ(SyncTreeFixture::contents(tree.installFolder("Ann") + "/QM_Reference.pdb"), "reference");
}

TEST_F(ProgramTest, WithoutArgumentsOkClosesAndInstallsNothing)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    start({});
    ASSERT_TRUE(pressReturnIn(program, "Vellandt Palm Installer", {}));
    EXPECT_TRUE(finished());
    EXPECT_TRUE(QDir(tree.installFolder("Ann")).isEmpty());
}

TEST_F(ProgramTest, WithoutTheSyncSoftwareOnlyAMessageIsShown)
{
    platform::RegistryStore().deleteKey(platform::sync_software::kCoreKey);
    start({"/tmp/QM_A.pdb"});
    ASSERT_TRUE(pressReturnIn(program, "cradlekit", {}));
    EXPECT_TRUE(finished());
}

TEST_F(ProgramTest, WithoutTheLibraryOnlyAMessageIsShown)
{
    SyncTreeFixture tree({"Ann"});
    ASSERT_TRUE(tree.isValid());
    ASSERT_TRUE(QFile::remove(tree.root() + "/libinstaide.so"));
    start({tree.makeFile("QM_A.pdb", "a")});
    ASSERT_TRUE(pressReturnIn(program, "cradlekit", {}));
    EXPECT_TRUE(finished());
    EXPECT_FALSE(QFile::exists(tree.installFolder("Ann") + "/QM_A.pdb"));
}

} // namespace
