/*
 * Exercises SingleInstance, which lets one copy hold a name while later copies are refused and can
 * send it a message and read its reply. Some tests stay inside this process. The handover tests
 * run the platform_probe executable with "send" or "hold" so the other side is a real separate
 * process. While a probe runs, qWaitFor keeps this process's event loop turning so the holder here
 * can answer.
 */
#include "platform/core/single_instance.h"
#include "platform/testing/test_environment.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using platform::SingleInstance;

TEST(SingleInstance, SecondGuardInTheSameUserIsRefusedUntilTheFirstEnds)
{
    auto first = std::make_unique<SingleInstance>("guard-test");
    ASSERT_TRUE(first->tryAcquire());
    SingleInstance second("guard-test");
    EXPECT_FALSE(second.tryAcquire());
    // Destroying the first guard frees the name, so the second guard's retry succeeds.
    first.reset();
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstance, SecondProcessHandsItsCommandLineToTheFirstAndGetsTheAnswer)
{
    SingleInstance primary("handover-test");
    ASSERT_TRUE(primary.tryAcquire());
    QList<QByteArray> received;
    primary.setHandler([&](const QByteArray &message) {
        received << message;
        // The reply upper-cases the message, so the probe's output proves the handler's answer
        // travelled back, not just an echo.
        return "ok:" + message.toUpper();
    });

    QProcess probe;
    probe.start(platform::testing::builtExecutable("platform_probe"), {"send", "handover-test", "F8 T1"});
    ASSERT_TRUE(probe.waitForStarted());
    // The primary answers from its event loop, so keep it running meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(probe.readAllStandardOutput(), QByteArray("ok:F8 T1"));
    EXPECT_EQ(received, QList<QByteArray> {"F8 T1"});
}

TEST(SingleInstance, SendWithNoRunningCopyFails)
{
    SingleInstance lonely("nobody-home");
    bool ok = true;
    // With no holder of the name, send returns an empty reply and reports failure through ok.
    EXPECT_TRUE(lonely.send("hello", 500, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

// A first copy killed outright leaves its lock file and socket behind; the
// next copy takes over and is the one that answers afterwards.
TEST(SingleInstance, TakesOverFromACopyKilledWithSigkill)
{
    const QString probe = platform::testing::builtExecutable("platform_probe");
    QProcess holder;
    holder.start(probe, {"hold", "killed-test"});
    ASSERT_TRUE(holder.waitForStarted());
    // Stops waiting as soon as the holder prints a line or exits, so a probe that dies early fails
    // the next assert quickly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return holder.canReadLine() || holder.state() != QProcess::Running; }, 10000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("held"));

    SingleInstance next("killed-test");
    // While the holder lives the name is taken, yet send reaches it; the "held:" prefix shows
    // which copy answered.
    EXPECT_FALSE(next.tryAcquire());
    bool ok = false;
    EXPECT_EQ(next.send("ping", 5000, &ok), QByteArray("held:ping"));
    EXPECT_TRUE(ok);

    holder.kill(); // SIGKILL: no clean-up runs
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_EQ(holder.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(QFileInfo::exists(next.serverName() + ".lock")) << "the dead copy's lock file is left behind";

    // Must succeed despite the stale lock file left by the killed copy; afterwards the probe's
    // reply carries this copy's "new:" prefix.
    ASSERT_TRUE(next.tryAcquire());
    next.setHandler([](const QByteArray &message) { return "new:" + message; });
    QProcess sender;
    sender.start(probe, {"send", "killed-test", "F8"});
    ASSERT_TRUE(sender.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sender.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(sender.exitCode(), 0);
    EXPECT_EQ(sender.readAllStandardOutput(), QByteArray("new:F8"));
}
