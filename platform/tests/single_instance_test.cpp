#include "platform/core/single_instance.h"
#include "platform/testing/test_environment.h"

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
        return "ok:" + message.toUpper();
    });

    QProcess probe;
    probe.start(platform::testing::builtExecutable("platform_probe"), {"send", "handover-test", "F8 T1"});
    ASSERT_TRUE(probe.waitForStarted());
    // The primary answers from its event loop, so keep it running meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(probe.readAllStandardOutput(), QByteArray("ok:F8 T1"));
    EXPECT_EQ(received, QList<QByteArray>{"F8 T1"});
}

TEST(SingleInstance, SendWithNoRunningCopyFails)
{
    SingleInstance lonely("nobody-home");
    bool ok = true;
    EXPECT_TRUE(lonely.send("hello", 500, &ok).isEmpty());
    EXPECT_FALSE(ok);
}
