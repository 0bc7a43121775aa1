/*
 * Drives QuoteUpdater end to end against the quote-server child process and a fake host that
 * records dialogs, sounds, statuses and edits; one test also routes through an authenticating
 * tinyproxy when it is installed. The fixture class builds the default portfolio set and points
 * the updater at the server's loopback address. It injects a fixed clock and screen-saver state
 * through lambdas, so tests can change both between calls. A test typically adds positions, starts
 * a manual or scheduled update, pumps the event loop until downloadFinished fires, then checks
 * prices, log lines and host calls. TAlertList is also tested on its own.
 */
#include "quotes_fake_host.h"
#include "quotes_test_support.h"

#include "stockharbour/model/stock_data.h"
#include "stockharbour/quotes/quote_line.h"
#include "stockharbour/quotes/quote_updater.h"
#include "stockharbour/quotes/update_log.h"
#include "stockharbour/storage/settings_store.h"

using namespace stockharbour;
using quotes_test::FakeHost;
using quotes_test::QuoteServerProcess;

// Records which symbol the updater asked to edit, so tests can check what a "Yes" to a
// failed-symbol question did.
void quotes_test::FakeHost::editStock(TPortfolio &, TStockItem &item)
{
    edited << item.Symbol;
}

namespace {

// In the checks below, prices appear as raw = value × 10000. ABC's price of 26.50 becomes 265000,
// its ask of 26.6 becomes 266000, its open of 26.10 becomes 261000 and yesterday's 25.90 becomes
// 259000. NAP is all N/A, and ^DJI and ^TYX feed the index list.
const QByteArray kFixture =
    "\"Abc Corp\",\"ABC\",26.6,26.4,\"3/7/2001\",\"4:00pm\",\"26.00 - 27.00\",\"20.00 - "
    "40.00\",26.50,1500,26.10,25.90\n"
    "\"Below Inc\",\"LOW\",5,5,\"3/7/2001\",\"4:00pm\",\"N/A - N/A\",\"N/A - N/A\",5.00,10,5,5\n"
    "\"High Inc\",\"HIGH\",50,50,\"3/7/2001\",\"4:00pm\",\"N/A - N/A\",\"N/A - N/A\",50.00,10,50,50\n"
    "\"No Price\",\"NAP\",N/A,N/A,\"N/A\",\"N/A\",\"N/A - N/A\",\"N/A - N/A\",N/A,N/A,N/A,N/A\n"
    "\"Dow\",\"^DJI\",N/A,N/A,\"3/7/2001\",\"4:05pm\",\"N/A - N/A\",\"N/A - N/A\",10000.5,0,N/A,9990\n"
    "\"Bond\",\"^TYX\",N/A,N/A,\"3/7/2001\",\"4:05pm\",\"N/A - N/A\",\"N/A - N/A\",52.13,0,N/A,52.00\n";

// 17:00 on the quote day, one hour after ABC's 4:00pm quote time; it serves as the fixed clock and
// as the LastUpdate of lists that must not be due.
const double kNow = toDaySerial(2001, 3, 7, 17, 0);

class UpdaterTest : public ::testing::Test {
protected:
    // resetToDefault creates the main portfolio taken from index 0, and the alarm paths are what
    // host.sounds is checked against. The lambdas read clock and screenSaver at call time, so a
    // test that changes them affects the next check.
    void SetUp() override
    {
        data.resetToDefault();
        main = data.portfolios.portfolio(0);
        settings.AlarmWavAbove = QStringLiteral("/sounds/hi.wav");
        settings.AlarmWavBelow = QStringLiteral("/sounds/low.wav");
        log.attachWindow();
        updater = std::make_unique<QuoteUpdater>(data, settings, log, host);
        updater->setClock([this] { return clock; });
        updater->setScreenSaverQuery([this] { return screenSaver; });
    }

    TStockItem *addStock(TPortfolio *list, const QString &symbol)
    {
        TStockItem *item = list->addStock();
        item->Symbol = symbol;
        return item;
    }

    // A server that never announced a port makes this return false, so the test stops at its
    // ASSERT instead of downloading from port 0.
    bool serve(const QStringList &arguments)
    {
        server = std::make_unique<QuoteServerProcess>(arguments);
        if (!server->ok())
            return false;
        updater->setServerBase(server->base());
        return true;
    }
    bool serveFixture() { return serve({"--fixture", quotes_test::writeFixture(dir, kFixture)}); }

    // Runs downloads until the updater reports `count` finished ones.
    bool waitForDownloads(int count)
    {
        // guard is the connection's context object, so the connection is dropped when guard leaves
        // scope and the lambda never touches finished after return. Events are pumped in 50 ms
        // slices for at most 20 seconds; false means fewer downloads finished.
        int finished = 0;
        QObject guard;
        QObject::connect(updater.get(), &QuoteUpdater::downloadFinished, &guard, [&] { ++finished; });
        QDeadlineTimer deadline(20000);
        while (finished < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return finished >= count;
    }

    // Drops the part of each log line up to the first ": "; lines without one, such as the empty
    // separator lines, are kept whole.
    QStringList logTexts() const
    {
        QStringList texts;
        for (const QString &line : log.lines()) {
            const qsizetype colon = line.indexOf(QStringLiteral(": "));
            texts << (colon < 0 ? line : line.mid(colon + 2));
        }
        return texts;
    }

    // Members are destroyed in reverse order, so server and then updater go before the host, log,
    // settings and data that the updater was given.
    QTemporaryDir dir;
    TStockData data;
    TPortfolio *main = nullptr;
    TSettingsStore settings {SettingsEnvironment {}};
    UpdateLog log;
    FakeHost host;
    std::unique_ptr<QuoteUpdater> updater;
    std::unique_ptr<QuoteServerProcess> server;
    double clock = kNow;
    platform::ScreenSaverState screenSaver = platform::ScreenSaverState::Off;
};

} // namespace

TEST_F(UpdaterTest, WholeCycleWritesQuotesIntoEveryMatchingPosition)
{
    ASSERT_TRUE(serveFixture());
    settings.config.DisplayIndexes = false;
    TStockItem *first = addStock(main, "ABC");
    TStockItem *second = addStock(main, "ABC");
    TStockItem *lower = addStock(main, "abc");
    TStockItem *missing = addStock(main, "ZZZ"); // the server answers a zero price
    TStockItem *empty = addStock(main, "");
    // One answer per failing position, in order: "abc", "ZZZ" and the empty symbol.
    host.answers = {MessageAnswer::No, MessageAnswer::No, MessageAnswer::No};

    updater->manualUpdate(main);
    // The download is asynchronous: the updater is busy on return, and results arrive only through
    // the event loop.
    ASSERT_TRUE(updater->isBusy());
    ASSERT_TRUE(waitForDownloads(1));

    // ABC appears twice, and both positions receive the same quote.
    for (TStockItem *item : {first, second}) {
        EXPECT_FALSE(item->UpdateError);
        EXPECT_EQ(item->QuotePrice.raw, 265000);
        EXPECT_EQ(item->QuoteAsk.raw, 266000);
        EXPECT_EQ(item->QuoteYesterday.raw, 259000);
        EXPECT_EQ(item->QuoteOpen.raw, 261000);
        EXPECT_EQ(item->QuoteVolume, 1500.0);
        EXPECT_EQ(item->Quote52WHigh.raw, 400000);
        EXPECT_DOUBLE_EQ(item->QuoteDateTime, toDaySerial(2001, 3, 7, 16, 0));
    }
    // Case-sensitive match: the lower-case symbol keeps its old quote.
    EXPECT_TRUE(lower->UpdateError);
    EXPECT_TRUE(lower->QuotePrice.isNotAvailable());
    // ZZZ comes back with a zero price and counts as failed, as does the position with no symbol.
    EXPECT_TRUE(missing->UpdateError);
    EXPECT_TRUE(empty->UpdateError);

    EXPECT_DOUBLE_EQ(main->LastUpdate, kNow);
    EXPECT_TRUE(main->UpdatedSinceStart);
    EXPECT_EQ(host.applied, 1);
    EXPECT_EQ(host.modified, 1);
    // The status goes Busy then Done, and the host applies and marks the data modified once for
    // the whole download.
    EXPECT_EQ(host.statuses, QList<DownloadStatus>({DownloadStatus::Busy, DownloadStatus::Done}));
    EXPECT_TRUE(updater->lastRequestSucceeded());
    EXPECT_EQ(logTexts(),
              QStringList({"Starting manual update of \"Main Portfolio\".", "Data retrieved successfully.", ""}));

    // One question per failed position, in order; "No" silences it for good.
    ASSERT_EQ(host.messages.size(), 3);
    EXPECT_EQ(host.messages[0],
              "Error!|Cannot retrieve quote data for abc.\nThis is most likely because of a "
              "misspelled stock symbol.\nDo you want to edit this stock?");
    // The "No" answer sets ErrorReported, which is why the second update below asks nothing.
    EXPECT_TRUE(missing->ErrorReported);
    host.messages.clear();
    updater->manualUpdate(main);
    ASSERT_TRUE(waitForDownloads(1));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(UpdaterTest, FailedSymbolQuestionYesEditsAndCancelAsksAgainNextTime)
{
    ASSERT_TRUE(serveFixture());
    settings.config.DisplayIndexes = false;
    TStockItem *a = addStock(main, "ZZ1");
    TStockItem *b = addStock(main, "ZZ2");
    // Yes opens the editor for ZZ1 and Cancel closes the question for ZZ2; neither marks its
    // position as reported, so both will be asked about again.
    host.answers = {MessageAnswer::Yes, MessageAnswer::Cancel};
    updater->manualUpdate(main);
    ASSERT_TRUE(waitForDownloads(1));
    EXPECT_EQ(host.edited, QStringList({"ZZ1"}));
    EXPECT_FALSE(a->ErrorReported);
    EXPECT_FALSE(b->ErrorReported);

    // Not asked when neither the main nor the log window is active.
    host.messages.clear();
    updater->manualUpdate(main);
    // Set after the download starts but before it finishes, so the flag is read when the results
    // come in.
    host.active = false;
    ASSERT_TRUE(waitForDownloads(1));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(UpdaterTest, IndexesFirstThenTheCurrentPortfolioByChaining)
{
    ASSERT_TRUE(serveFixture());
    // With indexes shown, a manual update of main fetches the index list first and leaves main
    // queued. Every LastUpdate is kNow, so no list is due by schedule and only the chaining
    // decides the order.
    settings.config.DisplayIndexes = true;
    settings.config.StartUpdate = false;
    addStock(main, "ABC");
    TPortfolio *other = data.addPortfolio("Other");
    addStock(other, "LOW");
    other->LastUpdate = kNow; // not due
    main->LastUpdate = kNow;
    data.indexes->LastUpdate = kNow;

    QStringList order;
    QObject::connect(updater.get(), &QuoteUpdater::downloadStarted, updater.get(),
                     [&](TPortfolio *list, bool manual) { order << updater->listName(list) + (manual ? "*" : ""); });
    updater->manualUpdate(main);
    ASSERT_TRUE(waitForDownloads(1));
    // main waits in the queue after the index download.
    EXPECT_EQ(updater->queue().count(), 1);
    updater->onIdle(); // chaining: not marked manual
    ASSERT_TRUE(waitForDownloads(1));
    // A "*" marks a download started as manual.
    EXPECT_EQ(order, QStringList({"Market Indexes*", "Main Portfolio"}));
    EXPECT_TRUE(updater->queue().isEmpty());

    TIndexItem *dow = indexItem(*data.indexes, 0);
    EXPECT_EQ(dow->Symbol, "^DJI");
    EXPECT_EQ(dow->QuotePrice.raw, 100005000);
    // Index 3 is ^TYX; its 52.13 is stored as 52130, a tenth of the 521300 that the ×10000 scale
    // gives other prices.
    TIndexItem *bond = indexItem(*data.indexes, 3);
    EXPECT_EQ(bond->QuotePrice.raw, 52130); // 5.2130
    EXPECT_EQ(bond->QuoteYesterday.raw, 52000); // 5.2000
    EXPECT_TRUE(logTexts().contains("Starting manual update of \"Market Indexes\"."));
    EXPECT_TRUE(logTexts().contains("Starting update of \"Main Portfolio\"."));
}

TEST_F(UpdaterTest, TransportErrorIsLoggedAndReportedOnlyForManualUpdates)
{
    settings.config.DisplayIndexes = false;
    addStock(main, "ABC");
    // A freshly probed port has no listener, so the connection is refused.
    updater->setServerBase(QStringLiteral("http://127.0.0.1:%1").arg(quotes_test::freeTcpPort()));
    // A recognisable LastUpdate shows that a failed download leaves it alone.
    main->LastUpdate = 100;

    updater->manualUpdate(main);
    ASSERT_TRUE(waitForDownloads(1));
    EXPECT_DOUBLE_EQ(main->LastUpdate, 100); // no body: unchanged
    EXPECT_FALSE(updater->lastRequestSucceeded());
    EXPECT_EQ(host.statuses.last(), DownloadStatus::Error);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith("Data Retrieval Error|Cannot update stock quotes for this portfolio ("));
    EXPECT_TRUE(host.messages[0].endsWith(").\n\nThis is most likely because you do not have active Internet "
                                          "connection."));
    const QStringList texts = logTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[1].startsWith("Data retrieval error: "));
    EXPECT_TRUE(texts[1].endsWith("."));

    // A scheduled download fails quietly, and the failure stops the chain.
    host.messages.clear();
    TPortfolio *other = data.addPortfolio("Other");
    addStock(other, "LOW");
    // main, still at LastUpdate 100, and the new Other list are both due. The first download
    // fails, Other stays queued, and onIdle does not start it.
    updater->scheduledCheck(false);
    ASSERT_TRUE(waitForDownloads(1));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(updater->queue().count(), 1);
    updater->onIdle();
    EXPECT_FALSE(updater->isBusy());
}

TEST_F(UpdaterTest, BodyThenFailureStillAppliesTheBody)
{
    // In the server's cut-body mode, the quotes that arrived are still stored and LastUpdate moves
    // to the clock, while the request is reported as failed and logged.
    ASSERT_TRUE(serve({"--mode", "cut-body", "--fixture", quotes_test::writeFixture(dir, kFixture)}));
    settings.config.DisplayIndexes = false;
    TStockItem *item = addStock(main, "ABC");
    updater->scheduledCheck(false);
    ASSERT_TRUE(waitForDownloads(1));
    EXPECT_EQ(item->QuotePrice.raw, 265000);
    EXPECT_DOUBLE_EQ(main->LastUpdate, kNow);
    EXPECT_TRUE(logTexts()[1].startsWith("Data retrieval error: "));
    EXPECT_FALSE(updater->lastRequestSucceeded());
}

TEST_F(UpdaterTest, MalformedAnswerMarksOnlyTheMatchedPositions)
{
    ASSERT_TRUE(serve({"--mode", "malformed"}));
    settings.config.DisplayIndexes = false;
    TStockItem *item = addStock(main, "ABC");
    // Known starting values show that the malformed answer marks the position as failed but keeps
    // its old price.
    item->UpdateError = false;
    item->QuotePrice = Currency(10000);
    TPortfolio *other = data.addPortfolio("Other");
    TStockItem *untouched = addStock(other, "ABC");
    untouched->UpdateError = false;
    host.answers = {MessageAnswer::No};
    // Only one download, that of main, is waited for; the ABC position in Other keeps its state.
    updater->scheduledCheck(false);
    ASSERT_TRUE(waitForDownloads(1));
    EXPECT_TRUE(item->UpdateError);
    EXPECT_EQ(item->QuotePrice.raw, 10000); // a short line stores nothing
    EXPECT_FALSE(untouched->UpdateError);
    // The transport worked, so the request counts as successful even though its content was
    // unusable.
    EXPECT_TRUE(updater->lastRequestSucceeded());
    EXPECT_EQ(host.messages.size(), 1);
}

TEST_F(UpdaterTest, AlertEffectsBelowWinsAndNotAvailableCountsAsBelow)
{
    ASSERT_TRUE(serveFixture());
    settings.config.DisplayIndexes = false;
    TStockItem *high = addStock(main, "HIGH");
    // HIGH trades at 50.00 (raw 500000), above its 40.00 target, and LOW at 5.00 (50000), below
    // its 10.00 target; both alert, yet one sound, one flash and one window result.
    high->WarnAbove = Currency(400000);
    TStockItem *low = addStock(main, "LOW");
    low->WarnBelow = Currency(100000);
    updater->scheduledCheck(false);
    ASSERT_TRUE(waitForDownloads(1));
    EXPECT_EQ(host.sounds, QStringList({"/sounds/low.wav"}));
    EXPECT_EQ(host.flashes, 1);
    EXPECT_EQ(host.alertWindows, 1);
    ASSERT_EQ(updater->alerts().count(), 2);
    EXPECT_EQ(updater->alerts().at(0), high);

    // Already announced: a second download raises nothing.
    main->LastUpdate = 0;
    // LastUpdate 0 makes main due again. Both positions are already in the alert list, so nothing
    // new is announced.
    updater->scheduledCheck(false);
    ASSERT_TRUE(waitForDownloads(1));
    EXPECT_EQ(host.sounds.size(), 1);

    // A price of "N/A" is below any lower target; sound off, tray only.
    settings.config.AlarmPlaySound = false;
    settings.config.AlarmShowStocks = false;
    TStockItem *nap = addStock(main, "NAP");
    // NAP's N/A price is checked against a 1.00 target. The position is not marked failed, and it
    // still alerts. With sound and the stock window switched off, only the flash count grows.
    nap->WarnBelow = Currency(10000);
    main->LastUpdate = 0;
    updater->scheduledCheck(false);
    ASSERT_TRUE(waitForDownloads(1));
    EXPECT_FALSE(nap->UpdateError);
    EXPECT_TRUE(updater->alerts().contains(nap));
    EXPECT_EQ(host.sounds.size(), 1);
    EXPECT_EQ(host.flashes, 2);
    EXPECT_EQ(host.alertWindows, 1);

    // Deleting a position takes it out of the alert list.
    updater->forgetPosition(low);
    main->deleteAt(main->indexOf(low));
    // forgetPosition ran before deleteAt, so the alert list dropped the pointer while the position
    // still existed; HIGH and NAP remain.
    EXPECT_FALSE(updater->alerts().contains(low));
    EXPECT_EQ(updater->alerts().count(), 2);
}

TEST(AlertList, AnnouncedOncePerCrossing)
{
    TPortfolio list;
    TStockItem *item = list.addStock();
    item->UpdateError = false;
    item->WarnBelow = Currency(100000);
    TAlertList alerts;
    // Each call stands for one download: set the price, evaluate once and return how many alerts
    // were newly announced. The lower target is 10.00 (raw 100000).
    auto download = [&](qint64 price) {
        item->QuotePrice = Currency(price);
        AlertOutcome outcome;
        alerts.evaluate(*item, outcome);
        return outcome.newAlerts;
    };
    // 12.00 is above the target, so nothing is announced.
    EXPECT_EQ(download(120000), 0);
    EXPECT_EQ(download(90000), 1); // falls
    EXPECT_EQ(download(80000), 0); // stays three downloads
    EXPECT_EQ(download(85000), 0);
    EXPECT_EQ(download(70000), 0);
    EXPECT_EQ(download(110000), 0); // recovers: leaves the list
    EXPECT_FALSE(alerts.contains(item));
    EXPECT_EQ(download(95000), 1); // falls again
    item->UpdateError = true; // no usable price: state 0
    AlertOutcome outcome;
    alerts.evaluate(*item, outcome);
    // Without a usable price the position leaves the list.
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(UpdaterTest, TimerChecksAboutOnceAMinuteWhenAllowed)
{
    settings.config.DisplayIndexes = false;
    settings.config.StartUpdate = true;
    addStock(main, "ABC");
    updater->setServerBase(QStringLiteral("http://127.0.0.1:%1").arg(quotes_test::freeTcpPort()));

    // Before the host is ready, a tick does nothing and the countdown stays at 0.
    host.ready = false;
    updater->tick();
    EXPECT_EQ(updater->countdown(), 0);
    EXPECT_FALSE(updater->isBusy());

    host.ready = true;
    host.active = false; // a dialog is open: no check
    updater->tick();
    EXPECT_FALSE(updater->isBusy());
    EXPECT_EQ(updater->countdown(), -1);

    host.active = true;
    screenSaver = platform::ScreenSaverState::On;
    settings.config.DisabledIfSS = true;
    updater->tick();
    EXPECT_FALSE(updater->isBusy());
    screenSaver = platform::ScreenSaverState::Off;
    // The probed port refuses the connection, so this download fails and main stays due for the
    // checks below.
    updater->tick(); // first eligible tick checks at once
    EXPECT_TRUE(updater->isBusy());
    // After a check the countdown restarts at 59, so 59 more ticks bring it back to 0.
    EXPECT_EQ(updater->countdown(), 59);
    ASSERT_TRUE(waitForDownloads(1));

    for (int i = 0; i < 59; ++i)
        updater->tick();
    EXPECT_EQ(updater->countdown(), 0);
    // At 0 the next tick checks; that tick comes below, while off-line.
    EXPECT_FALSE(updater->isBusy());

    // Off-line: queued lists wait; leaving it checks within two ticks.
    updater->setOffline(true);
    // Off-line, the check queues main but fetches nothing.
    updater->tick();
    EXPECT_FALSE(updater->isBusy());
    EXPECT_EQ(updater->queue().count(), 1);
    updater->setOffline(false);
    // Going back on-line sets the countdown to 1: the first tick counts down, and the second one
    // checks.
    EXPECT_EQ(updater->countdown(), 1);
    updater->tick();
    EXPECT_FALSE(updater->isBusy());
    updater->tick();
    EXPECT_TRUE(updater->isBusy());
    ASSERT_TRUE(waitForDownloads(1));

    host.readOnly = true;
    updater->tick();
    EXPECT_EQ(host.changeWatches, 1);
}

TEST_F(UpdaterTest, QueueHoldsEachListOnceAndForgetsDeletedOnes)
{
    settings.config.StartUpdate = true;
    settings.config.DisplayIndexes = true;
    TPortfolio *other = data.addPortfolio("Other");
    // The second fill adds nothing, because each list is held at most once; the index list comes
    // after the portfolios.
    updater->fillQueue();
    updater->fillQueue();
    ASSERT_EQ(updater->queue().count(), 3);
    EXPECT_EQ(updater->queue().at(0), main);
    EXPECT_EQ(updater->queue().at(1), other);
    EXPECT_EQ(updater->queue().at(2), data.indexes.get());

    updater->queue().moveToHead(other);
    EXPECT_EQ(updater->queue().at(0), other);
    updater->forgetList(other);
    EXPECT_EQ(updater->queue().count(), 2);
    updater->abortAndClear();
    EXPECT_TRUE(updater->queue().isEmpty());

    settings.config.DisplayIndexes = false;
    updater->fillQueue();
    EXPECT_FALSE(updater->queue().contains(data.indexes.get()));
}

TEST_F(UpdaterTest, ListsDeletedWithoutNoticeLeaveTheQueueAndAlerts)
{
    settings.config.StartUpdate = true;
    settings.config.DisplayIndexes = false;
    TPortfolio *other = data.addPortfolio("Other");
    TStockItem *item = addStock(other, "LOW");
    item->UpdateError = false;
    item->QuotePrice = Currency(10000);
    item->WarnBelow = Currency(20000);
    AlertOutcome outcome;
    // The alert is entered directly: a price of 1.00 is below the 2.00 target.
    updater->alerts().evaluate(*item, outcome);
    updater->fillQueue();
    ASSERT_EQ(updater->queue().count(), 2);

    // The portfolio is removed from the data without telling the updater. currentAlerts already
    // leaves out its position, while the queue keeps the list until pruneDeleted.
    data.portfolios.remove(data.portfolios.indexOf(other));
    EXPECT_TRUE(updater->currentAlerts().isEmpty());
    updater->pruneDeleted();
    ASSERT_EQ(updater->queue().count(), 1);
    EXPECT_EQ(updater->queue().at(0), main);
}

TEST_F(UpdaterTest, ProxySettingsAreLogged)
{
    settings.config.ProxyMode = proxyCustom;
    settings.config.ProxyAddress = "proxy.local";
    settings.config.ProxyPort = 3128;
    settings.config.ProxyUserName = "alice";
    settings.config.ProxyPassword = "pw";
    settings.config.ProxyNoCache = true;
    // The password is kept in the proxy options; the log shows only "Authenticated=Yes".
    updater->applyProxySettings();
    EXPECT_EQ(updater->proxyOptions().host, "proxy.local");
    EXPECT_EQ(updater->proxyOptions().password, "pw");
    settings.config.ProxyMode = proxyDirect;
    updater->applyProxySettings();
    EXPECT_TRUE(updater->proxyOptions().host.isEmpty());
    EXPECT_EQ(logTexts(),
              QStringList({"*** Proxy server settings update ***", "Proxy server:  proxy.local:3128",
                           "Proxy options:  Authenticated=Yes, NoCache=Yes", "", "*** Proxy server settings update ***",
                           "Proxy server is not used", ""}));
}

TEST_F(UpdaterTest, DownloadsThroughTheAuthenticatedProxyOfTheSettings)
{
    quotes_test::AuthProxyProcess proxy(QStringLiteral("bob"), QStringLiteral("pa55"));
    // On machines without tinyproxy the test is skipped rather than failed.
    if (!proxy.ready())
        GTEST_SKIP() << "tinyproxy is not available";
    ASSERT_TRUE(serveFixture());
    settings.config.DisplayIndexes = false;
    settings.config.ProxyMode = proxyCustom;
    settings.config.ProxyAddress = "127.0.0.1";
    settings.config.ProxyPort = proxy.port();
    settings.config.ProxyUserName = "bob";
    settings.config.ProxyPassword = "pa55";
    updater->applyProxySettings();
    TStockItem *item = addStock(main, "ABC");
    updater->manualUpdate(main);
    ASSERT_TRUE(waitForDownloads(1));
    EXPECT_TRUE(updater->lastRequestSucceeded()) << logTexts().join('\n').toStdString();
    EXPECT_EQ(item->QuotePrice.raw, 265000);
    // The request path in the proxy's log shows that the download went through the proxy with the
    // configured credentials.
    EXPECT_TRUE(proxy.log().contains("d/quotes.csv")) << proxy.log().constData();
}

TEST_F(UpdaterTest, SingleSymbolCheck)
{
    TStockItem *item = addStock(main, "ABC");
    item->StockName = "ABC";

    // Off-line, the check succeeds without sending any request.
    updater->setOffline(true);
    EXPECT_TRUE(updater->checkSymbol(*item));
    EXPECT_TRUE(host.progressUrls.isEmpty());
    updater->setOffline(false);

    // The fake host answers the request with the fixture, whose ABC line fills in the name and the
    // price.
    host.progressResult = {true, kFixture};
    EXPECT_TRUE(updater->checkSymbol(*item));
    EXPECT_TRUE(host.progressUrls.last().endsWith("/d/quotes.csv?s=ABC&f=nsabd1t1mwl1vop&e=.csv"));
    EXPECT_EQ(item->StockName, "Abc Corp");
    EXPECT_EQ(item->QuotePrice.raw, 265000);
    EXPECT_TRUE(item->ErrorReported);
    EXPECT_TRUE(host.messages.isEmpty());

    item->Symbol = "QQQ"; // no line matches
    host.answers = {MessageAnswer::Yes};
    // With no matching line, Yes means edit again, so false keeps the caller editing; the name
    // from the earlier check stays.
    EXPECT_FALSE(updater->checkSymbol(*item)); // edit again: caller stays
    EXPECT_TRUE(item->UpdateError);
    EXPECT_EQ(host.messages.last(),
              "Error!|No stock quotes are available for QQQ. This is most likely because of "
              "misspelled stock symbol.\n\nDo you want to edit it again?");
    EXPECT_EQ(item->StockName, "Abc Corp");

    // A failed request asks whether to continue anyway: Yes returns true and No returns false.
    host.progressResult = {false, {}};
    host.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(updater->checkSymbol(*item));
    EXPECT_EQ(host.messages.last(),
              "Warning!|Cannot retrieve stock quotes for QQQ. This is most likely because you do not have active "
              "Internet connection. Do you still want to continue (you will be able to update the quotes later)?");
    host.answers = {MessageAnswer::No};
    EXPECT_FALSE(updater->checkSymbol(*item));
}
