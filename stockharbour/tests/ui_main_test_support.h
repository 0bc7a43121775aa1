/*
 * Shared fixtures for main-window tests: BoxAnswerer answers and records message boxes, and
 * MainWindowHarness builds one isolated user under a QTemporaryDir. A test constructs the harness,
 * then calls start(), or builds settings, data and file by hand and calls openWindow(), before it
 * touches window, current() or addStock. The members are destroyed in reverse order of
 * declaration, so the window goes first, before the log, recent list, file, data and settings it
 * was given.
 */
#pragma once

#include "platform/secrets/secret_store.h"
#include "platform/testing/dialog_responder.h"

#include "stockharbour/model/stock_data.h"
#include "stockharbour/quotes/quote_request.h"
#include "stockharbour/quotes/update_log.h"
#include "stockharbour/storage/data_file.h"
#include "stockharbour/storage/recent_files.h"
#include "stockharbour/storage/settings_store.h"
#include "stockharbour/storage/startup.h"
#include "stockharbour/ui/frm_main.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace main_test {

// Answers every message box with `button` and keeps each one's caption and
// text ("caption|text").
class BoxAnswerer : public platform::testing::DialogResponder {
public:
    explicit BoxAnswerer(QMessageBox::StandardButton button) { answerOtherMessagesWith(button); }
    QStringList seen() const
    {
        // Pairs captions[i] with texts[i] by position, so the two lists have to grow together; the
        // result keeps the order in which the boxes appeared.
        QStringList boxes;
        for (qsizetype i = 0; i < captions.size(); ++i)
            boxes << captions[i] + u'|' + texts[i];
        return boxes;
    }
};

// One user's settings, data file and main window, all below a temporary
// folder, started the way the program starts.
class MainWindowHarness {
public:
    MainWindowHarness()
    {
        // Every path in the settings environment lies under dir, so a test never reads or writes
        // the real registry, documents or autostart folder. programFolder gets a trailing slash
        // and is created at once.
        env.registryRoot = dir.filePath(QStringLiteral("registry"));
        env.programFolder = dir.filePath(QStringLiteral("prog")) + QLatin1Char('/');
        QDir().mkpath(env.programFolder);
        env.documentsFolder = dir.filePath(QStringLiteral("docs"));
        env.autostartDir = dir.filePath(QStringLiteral("autostart"));
        // The proxy query always reports a present, default-constructed proxy setting.
        env.proxyQuery = [] { return std::optional<stockharbour::SystemProxy>(stockharbour::SystemProxy {}); };
        env.secrets = std::make_shared<platform::MemorySecretStore>();
        // Nothing listens there: downloads fail at once and never leave the
        // machine. Tests with a quote server point it elsewhere.
        stockharbour::QuoteServerAddress::save(QStringLiteral("http://127.0.0.1:1"), env.registryRoot);
    }

    // Loads settings and data as start-up does (a new default file on the
    // first run) and opens the window.
    bool start(bool show = true)
    {
        // file is built over *data, so data has to exist first.
        settings = std::make_unique<stockharbour::TSettingsStore>(env);
        data = std::make_unique<stockharbour::TStockData>();
        file = std::make_unique<stockharbour::TDataFile>(*data);
        // runStartup gets an empty third argument and a callback that returns true for any string.
        // When result.proceed is false, no window is opened and start reports failure.
        const auto result = stockharbour::runStartup(*settings, *file, {}, [](const QString &) { return true; });
        if (!result.proceed)
            return false;
        openWindow(show);
        return true;
    }

    void openWindow(bool show = true)
    {
        // The recent list is rebuilt on each call from the same registry root, so a reopened
        // window sees the entries saved before.
        recent = std::make_unique<stockharbour::TRecentFiles>(env.registryRoot);
        window = std::make_unique<stockharbour::TfrmMain>(*settings, *file, *recent, log);
        // Each URL the window hands to its opener is recorded in openedUrls and reported as
        // opened.
        window->setUrlOpener([this](const QUrl &url) {
            openedUrls << url;
            return true;
        });
        if (show) {
            window->show();
            // EXPECT rather than ASSERT: a window that is not exposed, or not ready within 5000
            // ms, records a failure but the caller goes on.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            EXPECT_TRUE(QTest::qWaitFor([this] { return window->isReady(); }, 5000));
        }
    }

    stockharbour::TPortfolio *current() const { return window->currentPortfolio(); }

    // A bought item gets Amount 100, a buy date and a buy price of 10.0. An unbought one has only
    // symbol and name. The window is not refreshed here, so callers follow with refreshAll.
    stockharbour::TStockItem *addStock(stockharbour::TPortfolio *portfolio, const QString &symbol, bool bought)
    {
        stockharbour::TStockItem *item = portfolio->addStock();
        item->Symbol = symbol;
        item->StockName = symbol + QStringLiteral(" Inc");
        if (bought) {
            item->Amount = 100;
            item->BuyDate = 36000;
            item->BuyPrice = stockharbour::Currency::fromValue(10.0);
        }
        return item;
    }

    QTemporaryDir dir;
    stockharbour::SettingsEnvironment env;
    std::unique_ptr<stockharbour::TSettingsStore> settings;
    std::unique_ptr<stockharbour::TStockData> data;
    std::unique_ptr<stockharbour::TDataFile> file;
    std::unique_ptr<stockharbour::TRecentFiles> recent;
    stockharbour::UpdateLog log;
    std::unique_ptr<stockharbour::TfrmMain> window;
    QList<QUrl> openedUrls;
};

} // namespace main_test
