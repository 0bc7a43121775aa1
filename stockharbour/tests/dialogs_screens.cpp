// Draws every dialog to a PNG file so the texts and layouts can be looked
// at: dialogs_screens OUTPUT_FOLDER
#include "stockharbour/model/stock_data.h"
#include "stockharbour/storage/settings_store.h"
#include "stockharbour/ui/stock_dialogs.h"
#include "platform/secrets/secret_store.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace stockharbour;

namespace {

// Shows the dialog, waits until it is on screen and lets pending events run so layout and painting
// are done, then saves its image as name.png in folder and hides it again; a failed wait is
// ignored and the grab still happens.
void shoot(QWidget &dialog, const QString &folder, const QString &name)
{
    dialog.show();
    (void)QTest::qWaitForWindowExposed(&dialog);
    QApplication::processEvents();
    dialog.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    dialog.hide();
}

// Saves one image per page of the first tab widget found, naming each with the page index; a
// dialog without tabs yields no image.
void shootPages(QWidget &dialog, const QString &folder, const QString &name)
{
    auto *pages = dialog.findChild<QTabWidget *>();
    for (int i = 0; pages && i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        shoot(dialog, folder, name + QString::number(i));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A fixed US English locale makes number and date texts the same on any machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    // The settings store's registry file and folders all point into this directory, which
    // QTemporaryDir removes when main ends.
    QTemporaryDir dir;
    TStockData data;
    data.resetToDefault();
    data.addPortfolio(QStringLiteral("Retirement"));
    data.groups.addGroup(QStringLiteral("Technology"));
    TPortfolio &p = *data.portfolios.portfolio(0);
    p.CashReserve = Currency::fromValue(1250);
    TStockItem &s = *p.addStock();
    s.Symbol = QStringLiteral("ACME");
    s.StockName = QStringLiteral("Acme Corporation");
    s.Amount = 100;
    s.BuyPrice = Currency::fromValue(12.5);
    s.BuyDate = toDateTime(QDate(2024, 3, 1));
    s.BuyFees = Currency::fromValue(9.99);
    s.Dividend = Currency::fromValue(4.2);
    s.QuotePrice = Currency::fromValue(14.0625);
    SettingsEnvironment env;
    env.registryRoot = dir.filePath(QStringLiteral("registry"));
    env.programFolder = dir.path() + QLatin1Char('/');
    env.documentsFolder = dir.path();
    env.autostartDir = dir.path();
    // An in-memory secret store and a proxy query that reports no setting keep the run away from
    // the platform's secret store and the desktop's proxy setting.
    env.secrets = std::make_shared<platform::MemorySecretStore>();
    env.proxyQuery = [] { return std::optional<SystemProxy>(); };
    TSettingsStore settings(env);
    settings.load();
    // Cleared after load so the trade sites dialog is drawn with an empty list.
    settings.tradeSites.clear();

    {
        // Each dialog lives in its own block and is destroyed before the next one is built.
        TdlgBuy d(data.portfolios, s);
        shoot(d, out, "buy");
    }
    {
        TdlgSell d(data.portfolios, s);
        shoot(d, out, "sell");
    }
    {
        TdlgAddShares d(s);
        shoot(d, out, "add_shares");
    }
    {
        TdlgDividends d(s);
        shoot(d, out, "dividends");
    }
    {
        TdlgSplit d(s);
        shoot(d, out, "split");
    }
    {
        TdlgCopyMove d(data.portfolios, 0, TdlgCopyMove::Move);
        shoot(d, out, "move");
    }
    {
        TdlgCashReserve d(p);
        shoot(d, out, "cash_reserve");
    }
    {
        TdlgStockProp d(p, s, data.groups);
        shootPages(d, out, "stock_prop");
    }
    {
        TdlgStockProp d(p, data.groups);
        shoot(d, out, "stock_new");
    }
    {
        // The wizard is drawn once for an existing stock and once with no stock.
        TdlgStockWizard d(p, &s);
        shoot(d, out, "wizard1");
    }
    {
        TdlgStockWizard d(p, nullptr);
        shoot(d, out, "wizard0");
    }
    {
        TdlgPortfolioProp d(data, 0);
        shootPages(d, out, "portfolio_prop");
    }
    {
        TdlgStockGroups d(data.groups, 0);
        shoot(d, out, "groups");
    }
    {
        TdlgSchedule d(3, 1, 16);
        shoot(d, out, "schedule");
    }
    {
        TdlgPreferences d(settings, *data.indexes, nullptr, [] { return platform::ScreenSaverState::Unknown; });
        shootPages(d, out, "preferences");
    }
    {
        TdlgTradeSites d(settings);
        shoot(d, out, "trade_sites");
    }
    {
        TdlgRealTime d(QStringLiteral("ACME"));
        shoot(d, out, "real_time");
    }
    {
        TdlgTextInput d(
            QStringLiteral("Ticker Symbol Lookup"),
            QStringLiteral("Enter any part of the company name, mutual fund, market index, or corporate bond:"), {});
        shoot(d, out, "text_input");
    }
    {
        TfrmCalculator d;
        shoot(d, out, "calculator");
    }
    return 0;
}
