// The real program against the quote server, as a user runs it.
#include "quotes_test_support.h"

#include "platform/testing/test_environment.h"
#include "platform/testing/xdotool.h"
#include "stockharbour/model/stock_data.h"
#include "stockharbour/quotes/quote_request.h"
#include "stockharbour/storage/data_file.h"
#include "stockharbour/storage/data_file_format.h"

#include <QProcess>
#include <QStandardPaths>

#include <csignal>

using namespace stockharbour;

namespace {

// Fixture row served by the quote server; the test later expects the stored price 12.5, which is a
// field of this row.
const QByteArray kQuotes =
    "\"Live Inc\",\"LIVE\",12.5,12.4,\"3/7/2001\",\"4:00pm\",\"N/A - N/A\",\"N/A - N/A\",12.50,1000,12,12\n";

// Window names on the display that contain `text`.
QStringList windowsNamed(const QString &text)
{
    using platform::testing::xdotool;
    QStringList names;
    // Each xdotool call has a 5000 ms limit, and a failed or empty search yields an empty string,
    // so the result is an empty list rather than an error.
    const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--name"), text}, 5000).value_or(QString());
    for (const QString &id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << xdotool({QStringLiteral("getwindowname"), id}, 5000).value_or(QString());
    return names;
}

// Returns -2 when the file won't load or has no first portfolio or stock, so polling keeps going
// and a failure message shows that value.
double savedPrice(const QString &path)
{
    TStockData saved;
    TDataFile reader(saved);
    if (!reader.loadFile(path) || saved.portfolios.count() == 0 || saved.portfolios.portfolio(0)->count() == 0)
        return -2;
    return double(saved.portfolios.portfolio(0)->stock(0)->QuotePrice.value());
}

class Program {
public:
    explicit Program(const QStringList &arguments)
    {
        m_process.start(platform::testing::builtExecutable(QStringLiteral("stockharbour")), arguments);
        m_process.waitForStarted(10000);
    }
    // A still-running program is killed so it does not outlive the test, for example after a
    // failed expectation.
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // SIGTERM ends the run as Exit would.
    bool terminate()
    {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        // True only when the process ends within 15 s with a normal exit, meaning it handled
        // SIGTERM itself rather than dying from it.
        return m_process.waitForFinished(15000) && m_process.exitStatus() == QProcess::NormalExit;
    }
    // Called after the process has ended, so this holds everything it wrote to stderr during the
    // run.
    QByteArray errors() { return m_process.readAllStandardError(); }
    QByteArray output() { return m_process.readAllStandardOutput(); }

private:
    QProcess m_process;
};

} // namespace

TEST(StockharbourProgram, PricesArriveFromTheQuoteServerAndASecondCopyIsReadOnly)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    QTemporaryDir dir;
    // The server serves the fixture that writeFixture writes into the temporary directory.
    quotes_test::QuoteServerProcess server({"--fixture", quotes_test::writeFixture(dir, kQuotes)});
    ASSERT_TRUE(server.ok());
    // The user's own settings (the test runs with a private HOME).
    ASSERT_TRUE(QuoteServerAddress::save(server.base(), QString()));

    TStockData content;
    content.resetToDefault();
    // This LIVE item is the stock the running program should price from the server.
    TStockItem *live = content.portfolios.portfolio(0)->addStock();
    live->Symbol = QStringLiteral("LIVE");
    live->StockName = QStringLiteral("Live Inc");
    const QString path = dir.filePath(QStringLiteral("My Data/stocks.shd"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DataFileFormat::write(content));
    }

    // The path has a blank and is given unquoted, as a file manager might.
    Program first({QStringLiteral("-ns"), dir.filePath(QStringLiteral("My")), QStringLiteral("Data/stocks.shd")});
    // Waits until the program has fetched the quote and written it to the file; on timeout, the
    // last value read is printed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return savedPrice(path) == 12.5; }, 30000)) << savedPrice(path);
    // The title must show the full path, so the two split arguments have to be rejoined with a
    // blank.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return windowsNamed("Stockharbour - ").contains("Stockharbour - " + QDir::toNativeSeparators(path)); },
        10000))
        << windowsNamed("Stockharbour").join(", ").toStdString();

    // The second copy opens the same file and must label its window read-only.
    Program second({QStringLiteral("/NS"), path});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return windowsNamed("read-only").contains("Stockharbour - " + path + " (read-only)"); }, 15000))
        << windowsNamed("Stockharbour").join(", ").toStdString();
    EXPECT_TRUE(second.terminate());
    EXPECT_TRUE(first.terminate());
    EXPECT_EQ(first.errors(), QByteArray());
    EXPECT_EQ(first.output(), QByteArray());
    // The price is still stored after both copies have exited.
    EXPECT_EQ(savedPrice(path), 12.5);
    EXPECT_FALSE(QFile::exists(TDataFile::companionPath(path, QStringLiteral(".$$1"))));
}
