#include "platform/core/registry_store.h"
#include "platform/handheld_install/install_client.h"
#include "platform/testing/test_environment.h"
#include "platform/handheld_install/testing/sync_tree_fixture.h"

#include <QFile>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::testing::SyncTreeFixture;

// Runs xdotool and returns its output; nothing on failure or time-out.
std::optional<QString> xdotool(const QStringList &arguments, int timeoutMs = 15000)
{
    QProcess process;
    process.start("xdotool", arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// A visible window of the program with exactly this caption other than
// `except`, waited for up to `timeoutMs`.
std::optional<QString> waitForWindow(qint64 pid, const QString &caption, const QString &except, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    do {
        const auto ids =
            xdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "^" + caption + "$"});
        if (ids) {
            const QStringList list = ids->split('\n', Qt::SkipEmptyParts);
            for (auto it = list.rbegin(); it != list.rend(); ++it) { // topmost first
                if (*it != except)
                    return *it;
            }
        }
        QThread::msleep(100);
    } while (timer.elapsed() < timeoutMs);
    return std::nullopt;
}

// Presses Return in the program's window with this caption until another
// window with the caption `next` appears (Qt takes the focus a moment after
// the window manager gives it). An empty `next` waits for the program to end.
bool pressReturnIn(QProcess &program, const QString &caption, const QString &next)
{
    const auto id = waitForWindow(program.processId(), caption, {}, 15000);
    if (!id)
        return false;
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (!xdotool({"windowactivate", "--sync", *id}) || !xdotool({"key", "--clearmodifiers", "Return"}))
            return next.isEmpty() && program.waitForFinished(1000);
        if (next.isEmpty() ? program.waitForFinished(1000)
                           : waitForWindow(program.processId(), next, *id, 1000).has_value())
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
