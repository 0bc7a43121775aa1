/*
 * Exercises the quote windows through their widgets: the log window's copy of UpdateLog lines, the
 * alert list built from a QuoteUpdater's alerts, the download progress dialog against a local
 * quote server process, the alert sound player and the tray icon flasher. Most checks wait on the
 * event loop with QTest::qWaitFor, because the log window, sound loading and flashing act on
 * timers or asynchronous status. The alert tests share one fixture. It adds positions to the first
 * portfolio and evaluates each against its targets before a window is built, so the window lists
 * them from the start.
 */
#include "quotes_fake_host.h"
#include "quotes_test_support.h"

#include "stockharbour/model/stock_data.h"
#include "stockharbour/quotes/quote_request.h"
#include "stockharbour/quotes/quote_updater.h"
#include "stockharbour/quotes/update_log.h"
#include "stockharbour/storage/settings_store.h"
#include "stockharbour/ui/alert_sound.h"
#include "stockharbour/ui/dlg_progress.h"
#include "stockharbour/ui/frm_alerts.h"
#include "stockharbour/ui/frm_log.h"
#include "stockharbour/ui/tray_flasher.h"

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QTextBlock>
#include <QTimer>
#include <QtEndian>

using namespace stockharbour;

// Records the symbol of each position the host is asked to edit; the portfolio argument is
// ignored.
void quotes_test::FakeHost::editStock(TPortfolio &, TStockItem &item)
{
    edited << item.Symbol;
}

// Two held lines, one text and one empty, show as two blocks once the window's timer has run.
// After that each write appears at once, and lines beyond the latest 1000 are dropped.
TEST(LogWindow, ShowsHeldLinesThenKeepsTheLatestThousand)
{
    UpdateLog log;
    log.write("Starting update of \"Main Portfolio\".");
    log.writeEmpty();
    TConfiguration config;
    TfrmLog window(log, config);
    EXPECT_EQ(window.windowTitle(), "Log of Updates");
    EXPECT_EQ(window.clearButton()->toolTip(), "Clear the log");
    EXPECT_EQ(window.closeButton()->toolTip(), "Close this window");
    EXPECT_TRUE(window.memo()->isReadOnly());
    window.show();
    // The window's one-second timer moves the held lines over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.memo()->toPlainText().contains("Main Portfolio"); }, 3000));
    EXPECT_EQ(window.memo()->document()->blockCount(), 2);

    for (int i = 0; i < 1005; ++i)
        log.write(QString::number(i));
    EXPECT_EQ(window.memo()->document()->blockCount(), 1000);
    EXPECT_TRUE(window.memo()->document()->lastBlock().text().endsWith(": 1004"));

    // After Clear, the next write is the memo's only block.
    window.clearButton()->click();
    log.write("Data retrieved successfully.");
    EXPECT_EQ(window.memo()->document()->blockCount(), 1);
    EXPECT_TRUE(window.memo()->toPlainText().endsWith("Data retrieved successfully."));
}

// Both the Close button and the title bar's close hide the window and emit closedByUser each time;
// writes still reach the hidden memo.
TEST(LogWindow, ClosingOnlyHides)
{
    UpdateLog log;
    TConfiguration config;
    TfrmLog window(log, config);
    QSignalSpy closed(&window, &TfrmLog::closedByUser);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.closeButton()->click();
    EXPECT_FALSE(window.isVisible());
    window.show();
    window.close(); // the title bar's close
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closed.count(), 2);
    log.write("still written");
    EXPECT_TRUE(window.memo()->toPlainText().endsWith("still written"));
}

// The stored rect {120, 130, 520, 430} gives 520 - 120 = 400 by 430 - 130 = 300. A later resize to
// 450 by 320 is written back into config, and the window is not recorded as maximized.
TEST(LogWindow, BoundsComeFromTheSettingsAtFirstActivationAndAreKept)
{
    UpdateLog log;
    TConfiguration config;
    config.LogWindowRect = {120, 130, 520, 430};
    TfrmLog window(log, config);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.geometry().size() == QSize(400, 300); }, 2000))
        << window.geometry().width() << "x" << window.geometry().height();
    window.resize(450, 320);
    EXPECT_TRUE(QTest::qWaitFor([&] { return config.LogWindowRect.right - config.LogWindowRect.left == 450; }, 2000));
    EXPECT_EQ(config.LogWindowRect.bottom - config.LogWindowRect.top, 320);
    EXPECT_FALSE(config.LogWindowMaximized);
}

namespace {

class AlertWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // US English formatting gives the grouped "1,234.5678" and the dot decimals the grid texts
        // expect; TearDown puts back the C locale for the other tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        data.resetToDefault();
        updater = std::make_unique<QuoteUpdater>(data, settings, log, host);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Adds a position to the first portfolio with the given raw quote and targets, then lets the
    // updater's alert list evaluate it, so a crossed target becomes an alert the window lists.
    TStockItem *alertFor(const QString &symbol, qint64 price, qint64 below, qint64 above)
    {
        TStockItem *item = data.portfolios.portfolio(0)->addStock();
        item->Symbol = symbol;
        item->StockName = symbol + " Corp";
        item->UpdateError = false;
        item->QuotePrice = Currency(price);
        item->WarnBelow = Currency(below);
        item->WarnAbove = Currency(above);
        AlertOutcome outcome;
        updater->alerts().evaluate(*item, outcome);
        return item;
    }

    TStockData data;
    TSettingsStore settings {SettingsEnvironment {}};
    UpdateLog log;
    quotes_test::FakeHost host;
    std::unique_ptr<QuoteUpdater> updater;
};

} // namespace

// Raw 125000 under a 150000 target shows as 12.5000 below 15.00, and 12345678 over 10000000 shows
// as 1,234.5678 above 1,000.00. Rows alternate two background shades, and Go To needs a selected
// row.
TEST_F(AlertWindowTest, ListsAlertsWithColoursAndGoesToTheChosenOne)
{
    alertFor("LOW", 125000, 150000, 0);
    TStockItem *high = alertFor("HIGH", 12345678, 0, 10000000);
    TfrmAlerts window(*updater, settings.config);
    EXPECT_EQ(window.windowTitle(), "Stock Price Target Alert");
    EXPECT_EQ(window.grid()->toolTip(), "Changed stocks");
    EXPECT_GE(window.minimumWidth(), 500);
    EXPECT_GE(window.minimumHeight(), 250);
    QTableWidget *grid = window.grid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Portfolio name");
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), "Price");
    EXPECT_EQ(grid->item(0, 0)->text(), "Main Portfolio");
    EXPECT_FALSE(grid->item(0, 0)->icon().isNull());
    EXPECT_EQ(grid->item(0, 1)->text(), "LOW Corp");
    EXPECT_EQ(grid->item(0, 2)->text(), "LOW");
    EXPECT_EQ(grid->item(0, 3)->text(), "12.5000  ( < 15.00)");
    EXPECT_EQ(grid->item(1, 3)->text(), "1,234.5678  ( > 1,000.00)");
    EXPECT_EQ(grid->item(0, 1)->background().color(), QColor(248, 248, 255));
    EXPECT_EQ(grid->item(1, 1)->background().color(), QColor(224, 224, 240));
    EXPECT_EQ(grid->item(1, 2)->foreground().color(), QColor(Qt::black));

    EXPECT_FALSE(window.goToButton()->isEnabled());
    grid->selectRow(1);
    EXPECT_TRUE(window.goToButton()->isEnabled());
    window.goToButton()->click();
    // Go To accepts the dialog, and chosenItem answers the position of the selected row.
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.chosenItem(), high);
}

// With no alerts the grid still has one blank row, which neither Go To nor a double click can
// choose.
TEST_F(AlertWindowTest, EmptyListHasOneEmptyRowAndNoGoTo)
{
    TfrmAlerts window(*updater, settings.config);
    ASSERT_EQ(window.grid()->rowCount(), 1);
    EXPECT_TRUE(window.grid()->item(0, 0)->text().isEmpty());
    window.grid()->selectRow(0);
    EXPECT_FALSE(window.goToButton()->isEnabled());
    emit window.grid()->cellDoubleClicked(0, 0);
    EXPECT_EQ(window.chosenItem(), nullptr);
}

// Columns start at 170, 130, 60 and 138. The symbol column stays 60, the two name columns each get
// a third of the spare width and price takes the rest. For example, a 798 viewport leaves 300
// spare and gives 270, 230, 60 and 238.
TEST_F(AlertWindowTest, SpareWidthIsSplitAmongNameColumnsAndPrice)
{
    TStockItem *item = alertFor("LOW", 125000, 150000, 0);
    TfrmAlerts window(*updater, settings.config);
    window.resize(800, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTableWidget *grid = window.grid();
    const int spare = grid->viewport()->width() - (170 + 130 + 60 + 138);
    ASSERT_GT(spare, 0);
    EXPECT_EQ(grid->columnWidth(2), 60);
    EXPECT_EQ(grid->columnWidth(0), 170 + spare / 3);
    EXPECT_EQ(grid->columnWidth(1), 130 + spare / 3);
    EXPECT_EQ(grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2) + grid->columnWidth(3),
              grid->viewport()->width());

    // Double click goes to the row too.
    emit grid->cellDoubleClicked(0, 1);
    EXPECT_EQ(window.chosenItem(), item);
    EXPECT_FALSE(window.isVisible());
}

// The server returns one fixture CSV line. The dialog accepts with that body, and its bar only
// ever shows multiples of 20, ending at 100.
TEST(ProgressDialog, DownloadsAndFollowsTheConnection)
{
    QTemporaryDir dir;
    quotes_test::QuoteServerProcess server(
        {"--fixture",
         quotes_test::writeFixture(dir,
                                   "\"Abc\",\"ABC\",1,1,\"1/2/2001\",\"4:00pm\",\"1 - 2\",\"1 - 2\",1.5,1,1,1\n")});
    ASSERT_TRUE(server.ok());
    TdlgProgress dialog(quoteRequestUrl(server.base(), {"ABC"}), {});
    EXPECT_EQ(dialog.windowTitle(), "Please Wait");
    QList<int> steps;
    QObject::connect(dialog.progressBar(), &QProgressBar::valueChanged, [&](int v) { steps << v; });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(dialog.succeeded());
    EXPECT_TRUE(dialog.body().startsWith("\"Abc\",\"ABC\""));
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.last(), 100);
    for (int v : steps)
        EXPECT_TRUE(v == 20 || v == 40 || v == 60 || v == 80 || v == 100) << v;
}

// Cancel at 300 ms must end, well within 5 s, a request the server holds for 10 s. A port with
// nothing listening makes the static download fail without any dialog.
TEST(ProgressDialog, CancelAndTransportErrorEndAsFailures)
{
    quotes_test::QuoteServerProcess slow({"--delay", "10000"});
    ASSERT_TRUE(slow.ok());
    TdlgProgress dialog(quoteRequestUrl(slow.base(), {"ABC"}), {});
    QTimer::singleShot(300, dialog.cancelButton(), &QPushButton::click);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(dialog.succeeded());

    const QString refused = QStringLiteral("http://127.0.0.1:%1").arg(quotes_test::freeTcpPort());
    const ProgressDownload result = TdlgProgress::download(quoteRequestUrl(refused, {"ABC"}), {});
    EXPECT_FALSE(result.succeeded);
}

namespace {
// Writes a PCM wave with the standard 44-byte header: 4410 mono 16-bit samples at 44100 Hz, a
// tenth of a second, whose RIFF size is 36 + 8820 data bytes.
QString writeWave(const QTemporaryDir &dir)
{
    const int samples = 4410;
    QByteArray wav("RIFF");
    auto put32 = [&wav](quint32 v) { wav.append(reinterpret_cast<const char *>(&v), 4); };
    auto put16 = [&wav](quint16 v) { wav.append(reinterpret_cast<const char *>(&v), 2); };
    put32(qToLittleEndian<quint32>(36 + samples * 2));
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(44100);
    put32(88200);
    put16(2);
    put16(16);
    wav += "data";
    put32(samples * 2);
    // A square wave of ±8000 that flips every 50 samples.
    for (int i = 0; i < samples; ++i)
        put16(static_cast<quint16>((i / 50) % 2 ? 8000 : -8000));
    const QString path = dir.filePath("alarm.wav");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(wav);
    return path;
}
} // namespace

// An empty or missing path starts nothing. A real wave starts, is recorded by its absolute path,
// and a second play of it also starts.
TEST(AlertSound, MissingFilePlaysNothingAndAWaveStarts)
{
    QTemporaryDir dir;
    AlertSoundPlayer player;
    EXPECT_FALSE(player.play(dir.filePath("missing.wav")));
    EXPECT_FALSE(player.play(QString()));
    EXPECT_FALSE(player.isPlaying());
    const QString wave = writeWave(dir);
    EXPECT_TRUE(player.play(wave));
    EXPECT_EQ(player.currentFile(), QFileInfo(wave).absoluteFilePath());
    // With or without an audio device the file is read without a failure.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isLoaded(); }, 5000));
    EXPECT_TRUE(player.play(wave)); // a new alert replaces the sound
}

// Start swaps the icon at once, the flashing brings back the normal icon and then the other within
// 1.5 s each, and stop leaves the normal one; icon cache keys tell the icons apart.
TEST(TrayFlash, AlternatesEveryHalfSecondAndStops)
{
    QPixmap normal(22, 22);
    normal.fill(Qt::blue);
    QSystemTrayIcon tray {QIcon(normal)};
    TrayFlasher flasher(&tray);
    const qint64 normalKey = tray.icon().cacheKey();
    flasher.start();
    EXPECT_TRUE(flasher.isFlashing());
    EXPECT_NE(tray.icon().cacheKey(), normalKey);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray.icon().cacheKey() == normalKey; }, 1500));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray.icon().cacheKey() != normalKey; }, 1500));
    flasher.stop();
    EXPECT_FALSE(flasher.isFlashing());
    EXPECT_EQ(tray.icon().cacheKey(), normalKey);
}
