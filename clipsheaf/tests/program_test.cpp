// The built program run as a user runs it: a fresh home, its first start,
// items typed in through Quick Add, the session ending, and a second start.
#include "clipsheaf/model/group_list_loader.h"
#include "platform/testing/test_environment.h"
#include "platform/testing/xdotool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using namespace clipsheaf;
using platform::testing::activateWindow;
using platform::testing::waitForWindow;
using platform::testing::xdotool;

namespace {
// Waits for a shown window with exactly this title, gives it the focus and
// presses keys in it.
bool inWindow(const QString &title, const QStringList &keys)
{
    // Fails when the window never appears or will not take the focus.
    const auto window = waitForWindow(title);
    if (!window || !activateWindow(*window))
        return false;
    for (const QString &key : keys) {
        // A key starting with "type:" types the rest as text with 20 ms between characters;
        // anything else is sent as a key name. The first failing call ends the loop.
        const auto typed =
            key.startsWith("type:") ? xdotool({"type", "--delay", "20", key.mid(5)}) : xdotool({"key", key});
        if (!typed)
            return false;
    }
    return true;
}

// A throwaway home: HOME and the XDG folders point inside a temporary folder, so the program
// starts with no settings or data and everything goes when the test ends.
struct Home {
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    Home()
    {
        env.insert("HOME", dir.path());
        env.insert("XDG_CONFIG_HOME", dir.filePath(".config"));
        env.insert("XDG_DATA_HOME", dir.filePath(".local/share"));
        env.insert("XDG_CACHE_HOME", dir.filePath(".cache"));
        QDir().mkpath(dir.filePath("run"));
        // The XDG Base Directory specification requires the runtime folder to be accessible by its
        // owner only.
        QFile::setPermissions(dir.filePath("run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
    }
    // The path where the test expects the program to keep its list under this home.
    QString dataFile() const { return dir.filePath(".local/share/clipsheaf/data.db"); }
};

struct Program {
    QProcess process;
    explicit Program(const Home &home)
    {
        process.setProcessEnvironment(home.env);
        process.start(platform::testing::builtExecutable("clipsheaf"), {});
        EXPECT_TRUE(process.waitForStarted(10000));
    }
    // Kills a copy still running after a failed step, so no process outlives the test.
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // The session ends: the program keeps everything as Exit would.
    bool terminate()
    {
        ::kill(pid_t(process.processId()), SIGTERM);
        // Sends SIGTERM, as at the end of a session, and succeeds only if the process exits
        // normally within 20 seconds.
        return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit;
    }
};

PasteList loadSaved(const QString &path)
{
    // Feedback that drops every loader message, so reading the saved file prints nothing.
    struct Quiet : LoadFeedback {
        void notify(const QString &, const QString &) override { }
    } quiet;
    PasteList list;
    GroupListLoader(quiet, QFileInfo(path).absolutePath(), false).load(list, path);
    return list;
}
} // namespace

TEST(Program, FirstRunQuickAddExitAndSecondStart)
{
    // xdotool and the program's windows both need an X display.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs an X display";
    Home home;
    {
        Program first(home);
        ASSERT_TRUE(inWindow("Clipsheaf: Tip Of The Day", {"Escape"}));
        ASSERT_TRUE(inWindow("Clipsheaf Configuration - " + home.dataFile(), {"ctrl+q"}));
        // Two texts typed into the Quick Add window, separated by four Tabs, are expected to come
        // back below as two items in "Category1".
        ASSERT_TRUE(inWindow("Quick Add",
                             {"type:first from e2e", "Tab", "Tab", "Tab", "Tab", "type:second from e2e", "Return"}));
        ASSERT_TRUE(first.terminate());
        // A clean first run must write nothing to standard error.
        EXPECT_EQ(first.process.readAllStandardError(), QByteArray()) << "a normal run prints nothing";
    }
    PasteList saved = loadSaved(home.dataFile());
    ASSERT_EQ(saved.categoryCount(), 1);
    EXPECT_EQ(saved.category(0).name, "Category1");
    ASSERT_EQ(saved.category(0).itemCount(), 2);
    EXPECT_EQ(saved.item(0, 0).Text, "first from e2e");
    EXPECT_EQ(saved.item(0, 1).Text, "second from e2e");

    // The next start finds them, and a second copy steps aside.
    Program again(home);
    ASSERT_TRUE(inWindow("Clipsheaf: Tip Of The Day", {"Escape"}));
    QProcess second;
    second.setProcessEnvironment(home.env);
    second.start(platform::testing::builtExecutable("clipsheaf"), {});
    // The second copy reports an error in a window, and once that is dismissed it must exit with
    // code 0 while the first copy keeps running.
    ASSERT_TRUE(inWindow("Error", {"Return"})) << "\"Program already loaded.\" from the second copy";
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(inWindow("Clipsheaf Configuration - " + home.dataFile(), {})) << "the running copy shows its window";
    ASSERT_TRUE(again.terminate());
    saved = loadSaved(home.dataFile());
    ASSERT_EQ(saved.categoryCount(), 1);
    EXPECT_EQ(saved.category(0).itemCount(), 2);
    // After a successful load, a backup with ".~bk" appended sits beside the data file.
    EXPECT_TRUE(QFileInfo::exists(home.dataFile() + ".~bk")) << "the backup after a good load";
}
