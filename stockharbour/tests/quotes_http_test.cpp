/*
 * Runs HttpClient against a separate quote server process and records the signals each request
 * emits. The server is started with options for a fixture answer, echoing the request head, an
 * error mode or a delay. fetch sends one request and collects data, completion and progress events
 * until requestDone, whose code is 0 on success and nonzero on failure. The tests check the event
 * order for success, transport failure, HTTP error, a cut body, abort, timeout and proxy
 * authentication.
 */
#include "quotes_test_support.h"

#include "stockharbour/quotes/http_client.h"
#include "stockharbour/quotes/quote_request.h"

using namespace stockharbour;
using quotes_test::QuoteServerProcess;

namespace {

// What the client reported for one request, in order.
struct Outcome {
    QStringList events;
    QByteArray body;
    int code = -1;
    QString reason;
    QList<int> progress;
};

// The lambdas use guard as their context, so they are disconnected when fetch returns and cannot
// touch out afterwards. Consecutive data chunks collapse into one data event. If requestDone does
// not arrive within 20 seconds, the partial outcome is returned with code still -1.
Outcome fetch(HttpClient &client, const QString &url)
{
    Outcome out;
    QObject guard;
    QObject::connect(&client, &HttpClient::dataReceived, &guard, [&](const QByteArray &chunk) {
        if (out.events.isEmpty() || out.events.last() != "data")
            out.events << "data";
        out.body += chunk;
    });
    QObject::connect(&client, &HttpClient::documentComplete, &guard, [&] { out.events << "complete"; });
    QObject::connect(&client, &HttpClient::progressChanged, &guard, [&](int p) { out.progress << p; });
    QSignalSpy done(&client, &HttpClient::requestDone);
    EXPECT_TRUE(client.get(url));
    EXPECT_TRUE(client.isBusy());
    if (!done.wait(20000))
        return out;
    out.events << "done";
    // requestDone carries the code first and the reason text second.
    out.code = done.at(0).at(0).toInt();
    out.reason = done.at(0).at(1).toString();
    EXPECT_FALSE(client.isBusy());
    return out;
}

} // namespace

TEST(QuoteHttp, FetchesTheAnswerWithTheProgramsHeaders)
{
    QTemporaryDir dir;
    const QString fixture = quotes_test::writeFixture(
        dir, "\"Abc Corp\",\"ABC\",1,1,\"1/2/2001\",\"4:00pm\",\"1 - 2\",\"1 - 2\",1.5,100,1,1\n");
    QuoteServerProcess server({"--fixture", fixture, "--echo"});
    ASSERT_TRUE(server.ok());

    HttpClient client;
    HttpProxyOptions noCache;
    noCache.noCache = true;
    client.setProxy(noCache);
    const Outcome out = fetch(client, quoteRequestUrl(server.base(), {"ABC", "ZZZ"}));
    EXPECT_EQ(out.events, QStringList({"data", "complete", "done"}));
    EXPECT_EQ(out.code, 0);
    EXPECT_TRUE(out.body.startsWith("\"Abc Corp\",\"ABC\""));
    EXPECT_TRUE(out.body.contains("\"N/A\",\"ZZZ\"")) << out.body.constData();
    ASSERT_FALSE(out.progress.isEmpty());
    // Progress ends at 100 and never goes down.
    EXPECT_EQ(out.progress.last(), 100);
    EXPECT_TRUE(std::is_sorted(out.progress.begin(), out.progress.end()));

    const QByteArray head = server.echoed();
    EXPECT_TRUE(head.contains("GET /d/quotes.csv?s=ABC+ZZZ&f=nsabd1t1mwl1vop&e=.csv HTTP/1.1")) << head.constData();
    EXPECT_TRUE(head.contains("User-Agent: Mozilla/3.0 (compatible)"));
    EXPECT_TRUE(head.contains("Accept: */*"));
    EXPECT_TRUE(head.contains("Pragma: no-cache"));
}

TEST(QuoteHttp, TransportErrorHasNoDocument)
{
    HttpClient client;
    const int port = quotes_test::freeTcpPort(); // nothing listens there
    const Outcome out = fetch(client, quoteRequestUrl(QStringLiteral("http://127.0.0.1:%1").arg(port), {"ABC"}));
    // A refused connection produces no data or complete event, only requestDone with a nonzero
    // code and a reason.
    EXPECT_EQ(out.events, QStringList({"done"}));
    EXPECT_NE(out.code, 0);
    EXPECT_FALSE(out.reason.isEmpty());
}

TEST(QuoteHttp, ServerErrorStatusIsAFailureWithoutDocument)
{
    QuoteServerProcess server({"--mode", "http-error"});
    ASSERT_TRUE(server.ok());
    HttpClient client;
    const Outcome out = fetch(client, quoteRequestUrl(server.base(), {"ABC"}));
    EXPECT_EQ(out.events, QStringList({"done"}));
    // A 500 status counts as a failure with that status as the code, and its body is not
    // delivered.
    EXPECT_EQ(out.code, 500);
    EXPECT_TRUE(out.reason.contains("500")) << qPrintable(out.reason);
}

TEST(QuoteHttp, BodyThenFailureCompletesTheDocumentBeforeTheError)
{
    QuoteServerProcess server({"--mode", "cut-body"});
    ASSERT_TRUE(server.ok());
    HttpClient client;
    const Outcome out = fetch(client, quoteRequestUrl(server.base(), {"ABC", "DEF"}));
    // When the connection breaks after part of the body, the received data is still delivered and
    // completed before the failing requestDone.
    EXPECT_EQ(out.events, QStringList({"data", "complete", "done"}));
    EXPECT_NE(out.code, 0);
    EXPECT_TRUE(out.body.contains("\"DEF\""));
}

TEST(QuoteHttp, AbortAndTimeoutEndTheRequest)
{
    QuoteServerProcess server({"--delay", "5000", "--echo"});
    ASSERT_TRUE(server.ok());
    HttpClient client;
    QSignalSpy done(&client, &HttpClient::requestDone);
    ASSERT_TRUE(client.get(quoteRequestUrl(server.base(), {"ABC"})));
    // A second get while a request is in flight is refused.
    EXPECT_FALSE(client.get(quoteRequestUrl(server.base(), {"ABC"}))); // one at a time
    // Aborted while the server holds the request it has received.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.echoed().contains("GET /"); }, 5000));
    EXPECT_EQ(done.count(), 0);
    client.abort();
    // The count check covers a requestDone emitted inside abort itself, before wait starts.
    ASSERT_TRUE(done.wait(5000) || done.count() == 1);
    EXPECT_NE(done.at(0).at(0).toInt(), 0);

    // A transfer timeout of 300 ms ends the request long before the server's 5000 ms delay,
    // leaving only a failing requestDone.
    client.setTransferTimeout(300);
    const Outcome out = fetch(client, quoteRequestUrl(server.base(), {"ABC"}));
    EXPECT_EQ(out.events, QStringList({"done"}));
    EXPECT_NE(out.code, 0);
}

TEST(QuoteHttp, AuthenticatedProxyGetsTheCredentials)
{
    quotes_test::AuthProxyProcess proxy(QStringLiteral("alice"), QStringLiteral("s3cret"));
    if (!proxy.ready())
        GTEST_SKIP() << "tinyproxy is not available";
    QuoteServerProcess server({"--echo"});
    ASSERT_TRUE(server.ok());

    HttpClient client;
    HttpProxyOptions options {QStringLiteral("127.0.0.1"), proxy.port(), QStringLiteral("alice"),
                              QStringLiteral("s3cret"), false};
    client.setProxy(options);
    const Outcome good = fetch(client, quoteRequestUrl(server.base(), {"ABC"}));
    EXPECT_EQ(good.code, 0) << qPrintable(good.reason) << proxy.log().constData();
    EXPECT_TRUE(good.body.contains("\"ABC\""));
    EXPECT_TRUE(server.echoed().contains("Mozilla/3.0 (compatible)"));

    // With a wrong password the proxy refuses, again with no document.
    options.password = QStringLiteral("wrong");
    client.setProxy(options);
    const Outcome refused = fetch(client, quoteRequestUrl(server.base(), {"ABC"}));
    EXPECT_NE(refused.code, 0);
    EXPECT_EQ(refused.events, QStringList({"done"}));

    // Without a proxy the same client goes direct again.
    client.setProxy({});
    EXPECT_EQ(fetch(client, quoteRequestUrl(server.base(), {"ABC"})).code, 0);
}
