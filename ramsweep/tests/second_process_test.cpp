/*
 * Runs the built ramsweep program as a second process while a copy lives inside the test process,
 * and checks what the second process does. It should forward its request through the
 * single-instance channel and exit, show the window when given no arguments, and run the install
 * and uninstall hooks with and without a display. RunningCopy builds the window, takes the
 * single-instance guard and routes incoming messages to the window. Several tests use a default
 * RegistryStore and AutostartEntry shared with the launched program, and they drive windows
 * through xdotool.
 */
#include "platform/core/autostart_entry.h"
#include "platform/core/registry_store.h"
#include "platform/core/single_instance.h"
#include "platform/testing/test_environment.h"
#include "platform/testing/xdotool.h"
#include "ramsweep/schedule/ramsweep_settings.h"
#include "ramsweep/tests/window_fixture.h"

#include <QProcess>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

using namespace ramsweep;
using namespace ramsweep::testing;

namespace {
constexpr std::uint64_t MB = 1048576;

// Runs the built program while this process keeps handling its own events,
// since the first copy answers on this thread. Returns the exit code.
int runProgram(const QStringList &arguments, int timeoutMs = 20000)
{
    const QString program = platform::testing::builtExecutable("ramsweep");
    EXPECT_FALSE(program.isEmpty());
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return -1;
    waitFor([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    // Return codes: -1 if the program fails to start, -2 if it is killed after the timeout, -3 if
    // it ends abnormally. The codes 0 and 1 that tests check never clash with these.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return -2;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -3;
}

// fx is declared first because the window is built from its services. The handler is set only
// after the window exists, since it calls into the window. Members are destroyed in reverse order
// after the destructor body has waited until no job is working.
struct RunningCopy {
    WindowFixture fx;
    std::unique_ptr<TfrmRamsweep> window;
    platform::SingleInstance instance {QStringLiteral("ramsweep")};

    RunningCopy()
    {
        window = std::make_unique<TfrmRamsweep>(fx.services());
        // The test copy has to own the guard, so that the programs started later find it taken and
        // forward their requests here.
        EXPECT_TRUE(instance.tryAcquire());
        instance.setHandler([this](const QByteArray &m) { return window->handleInstanceMessage(m); });
    }
    ~RunningCopy()
    {
        waitFor([&] { return !window->isWorking(); });
    }
};
} // namespace

TEST(SecondProcess, HandsF8T1ToTheRunningCopy)
{
    RunningCopy first;
    first.fx.memory->available = 0;
    first.fx.sleepMs = 10;
    QStringList captions;
    QObject::connect(first.window.get(), &QWidget::windowTitleChanged, [&](const QString &t) { captions << t; });
    // Exit code 0 means the second copy handed over its request and quit.
    EXPECT_EQ(runProgram({"F8", "T1", "C"}), 0) << "the close-after option is not forwarded";
    // Either sign counts as a start, because a short job may finish before the working flag is
    // seen.
    ASSERT_TRUE(waitFor([&] { return first.window->isWorking() || first.fx.allocator->claims > 0; }));
    ASSERT_TRUE(waitFor([&] { return !first.window->isWorking(); }));
    // A single claim of exactly 8 MB, matching F8 and T1.
    EXPECT_EQ(first.fx.allocator->claims, 1);
    EXPECT_EQ(first.fx.allocator->lastBytes, 8 * MB);
    // No delay was given, so the countdown starts at the default 5; the check on Waiting (6) makes
    // sure it never starts higher.
    EXPECT_FALSE(captions.filter(" - Waiting (5)").isEmpty()) << "the default delay travels along";
    EXPECT_TRUE(captions.filter(" - Waiting (6)").isEmpty());
}

TEST(SecondProcess, WithoutArgumentsBringsUpTheWindow)
{
    RunningCopy first;
    EXPECT_FALSE(first.window->isVisible());
    // With no arguments, the second copy asks the first to show its window, and no job starts.
    EXPECT_EQ(runProgram({}), 0);
    EXPECT_TRUE(waitFor([&] { return first.window->isVisible(); }));
    EXPECT_FALSE(first.window->isWorking());
}

TEST(SecondProcess, InstallAndUninstallHooks)
{
    const platform::RegistryStore store;
    platform::AutostartEntry entry(kRunEntryName);
    // The launched program and this test share the default store and entry, and the uninstall run
    // at the end removes what was installed.
    EXPECT_EQ(runProgram({"INSTALL"}), 0);
    const platform::RegistryKey key = store.openKey(kSettingsKey);
    ASSERT_TRUE(key.isValid());
    EXPECT_EQ(key.readInt("StartupCount"), 1);
    const auto command = entry.commandLine();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->size(), 2);
    EXPECT_EQ(command->value(0), platform::testing::builtExecutable("ramsweep"));
    EXPECT_EQ(command->value(1), "Startup");

    EXPECT_EQ(runProgram({"uninstall"}), 0);
    EXPECT_FALSE(store.keyExists(kSettingsKey));
    EXPECT_FALSE(entry.exists());
}

TEST(SecondProcess, UninstallRefusedWhileACopyRuns)
{
    RunningCopy first;
    const platform::RegistryStore store;
    // Writing a value first makes sure the key exists, so its survival can be checked after the
    // refused uninstall.
    store.createKey(kSettingsKey).writeInt("Times", 3);
    QProcess process;
    process.start(platform::testing::builtExecutable("ramsweep"), {"UNINSTALL"});
    ASSERT_TRUE(process.waitForStarted(5000));
    // The warning waits for the user; answer it the way a user would.
    const auto id = platform::testing::waitForWindow("Ramsweep Professional", 10000);
    ASSERT_TRUE(id);
    EXPECT_TRUE(waitFor(
        [&] {
            platform::testing::activateWindow(*id, 2000);
            // Keys go to the focused window through XTEST; with --window the release
            // would be sent to a window that closed on the press and get lost,
            // leaving Return held down for every later test on this display.
            platform::testing::xdotool({"key", "Return"});
            return process.waitForFinished(500);
        },
        15000));
    // Exit code 1 marks the refused uninstall.
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(store.keyExists(kSettingsKey)) << "nothing is removed while a copy runs";
}

// Package scripts run the hooks with no display at all.
TEST(SecondProcess, InstallHooksRunWithoutADisplay)
{
    QProcessEnvironment headless = QProcessEnvironment::systemEnvironment();
    // Without these variables, Qt and the program have no display to connect to, as under a
    // package script.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        headless.remove(QString::fromLatin1(name));
    struct Run {
        int exitCode = -1;
        QByteArray err;
    };
    auto run = [&](const QString &hook) {
        QProcess process;
        process.setProcessEnvironment(headless);
        process.start(platform::testing::builtExecutable("ramsweep"), {hook});
        const bool finished = process.waitForFinished(20000);
        const bool normal = finished && process.exitStatus() == QProcess::NormalExit;
        return Run {normal ? process.exitCode() : -1, process.readAllStandardError()};
    };
    const platform::RegistryStore store;
    platform::AutostartEntry entry(kRunEntryName);

    const Run install = run("INSTALL");
    EXPECT_EQ(install.exitCode, 0) << install.err.toStdString();
    EXPECT_EQ(store.openKey(kSettingsKey).readInt("StartupCount"), 1);
    EXPECT_TRUE(entry.exists());
    {
        RunningCopy first;
        const Run refused = run("UNINSTALL");
        EXPECT_EQ(refused.exitCode, 1) << refused.err.toStdString();
        // Without a display, the refusal appears on standard error, where the windowed test shows
        // a window instead.
        EXPECT_EQ(refused.err, "Please exit Ramsweep before Uninstall\n");
        EXPECT_TRUE(store.keyExists(kSettingsKey)) << "nothing is removed while a copy runs";
    }
    const Run uninstall = run("UNINSTALL");
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.err.toStdString();
    EXPECT_TRUE(uninstall.err.isEmpty()) << uninstall.err.toStdString();
    EXPECT_FALSE(store.keyExists(kSettingsKey));
    EXPECT_FALSE(entry.exists());
}

namespace {
// True when xdotool reports at least one visible window matching the extra search terms.
bool anyVisibleWindow(const QStringList &match)
{
    return platform::testing::xdotool(QStringList {"search", "--onlyvisible"} + match, 5000).has_value();
}

} // namespace

TEST(SecondProcess, StartupGoesToTheTrayAndASecondStartShowsTheWindow)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "needs a system tray";
    const platform::RegistryStore store;
    platform::RegistryKey key = store.createKey(kSettingsKey);
    key.writeInt("StartupAmount", 0); // 1 MB
    key.writeInt("StartupDelay", 1);
    QProcess first;
    first.start(platform::testing::builtExecutable("ramsweep"), {"Startup"});
    ASSERT_TRUE(first.waitForStarted(5000));
    // The first copy owns the guard once its socket answers.
    platform::SingleInstance probe(QStringLiteral("ramsweep"));
    ASSERT_TRUE(waitFor([&] {
        bool ok = false;
        // The reply to ping matters only through ok, which becomes true once the first copy owns
        // the guard and answers.
        probe.send("ping", 500, &ok);
        return ok;
    }));
    // Its tray icon is the first window it shows; the main window would have
    // been shown with it.
    const QString pid = QString::number(first.processId());
    ASSERT_TRUE(waitFor([&] { return anyVisibleWindow({"--pid", pid}); }));
    // At this point the only visible window for the process should be the tray icon; the main
    // window appears only after a start with no arguments.
    EXPECT_FALSE(anyVisibleWindow({"--name", "Ramsweep Pro"})) << "started at login: only the tray icon";
    EXPECT_EQ(runProgram({}), 0);
    EXPECT_TRUE(waitFor([&] { return anyVisibleWindow({"--name", "Ramsweep Pro"}); }, 5000));
    // The second start must leave the first copy running. The first copy is then stopped with
    // terminate, killed if it has not finished after 5 seconds, and waited for again so it does
    // not outlive the test.
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    if (!first.waitForFinished(5000))
        first.kill();
    first.waitForFinished(5000);
}
