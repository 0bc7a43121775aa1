#include "platform/core/session_end.h"
#include "platform/testing/test_environment.h"

#include <QObject>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

// The signal ends nothing by itself: the handler runs later, from the event
// loop, once per signal, and the arrival stays known for a start-up that
// has not reached its main loop yet.
TEST(SessionEnd, SignalsReachTheHandlerThroughTheEventLoop)
{
    auto context = std::make_unique<QObject>();
    int calls = 0;
    ASSERT_TRUE(platform::SessionEnd::onSignal(context.get(), [&calls] { ++calls; }));
    EXPECT_FALSE(platform::SessionEnd::received());

    std::raise(SIGTERM);
    EXPECT_TRUE(platform::SessionEnd::received());
    EXPECT_EQ(calls, 0) << "nothing runs inside the signal handler";
    ASSERT_TRUE(platform::testing::waitFor([&] { return calls == 1; }, 5000));

    std::raise(SIGHUP);
    ASSERT_TRUE(platform::testing::waitFor([&] { return calls == 2; }, 5000));

    // Gone with its context: a later signal calls nothing there, and waits
    // for the next handler.
    context.reset();
    std::raise(SIGTERM);
    int other = 0;
    auto next = std::make_unique<QObject>();
    ASSERT_TRUE(platform::SessionEnd::onSignal(next.get(), [&other] { ++other; }));
    ASSERT_TRUE(platform::testing::waitFor([&] { return other >= 1; }, 5000));
    EXPECT_EQ(calls, 2);
}
