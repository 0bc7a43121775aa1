/*
 * These tests drive the main window through MainWindowHarness with gtest. The MainWindow fixture
 * starts a fresh user for each test and looks actions up by object name. acceptingDialogs replaces
 * every dialog with a callback that accepts, so commands run without user input. columnOf maps a
 * column id to its grid column. The MainWindowQuotes tests instead point the harness at a local
 * quote server process that serves kQuotes, then wait for timed downloads, alerts and idle saves.
 */
#include "quotes_test_support.h"
#include "ui_main_test_support.h"

#include "stockharbour/quotes/quote_request.h"
#include "stockharbour/quotes/quote_updater.h"
#include "stockharbour/storage/data_file_format.h"
#include "stockharbour/ui/frm_alerts.h"
#include "stockharbour/ui/frm_log.h"
#include "stockharbour/ui/info_panel.h"
#include "stockharbour/ui/main_dialogs.h"
#include "stockharbour/ui/stock_draw_grid.h"
#include "stockharbour/ui/tray_flasher.h"
#include "stockharbour/ui/window_bounds.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QToolButton>

using namespace stockharbour;
using main_test::BoxAnswerer;
using main_test::MainWindowHarness;

namespace {

// Every dialog answers "OK" without changing anything.
StockDialogs acceptingDialogs()
{
    // newPortfolio yields nullptr while every other callback reports acceptance. Only actions
    // whose dialog is set become enabled; WithoutTheirDialogsTheDialogActionsStayDisabled checks
    // the opposite case.
    StockDialogs d;
    d.newPortfolio = [] { return nullptr; };
    d.portfolioProperties = [](TPortfolio &, bool) { return true; };
    d.cashReserve = [](TPortfolio &) { return true; };
    d.addStock = [](TPortfolio &) { return true; };
    d.stockProperties = [](TPortfolio &, TStockItem &) { return true; };
    d.stockWizard = [](TPortfolio &, TStockItem *) { return true; };
    d.copyMove = [](TPortfolio &, TStockItem &, bool) { return true; };
    auto op = [](TPortfolio &, TStockItem &) { return true; };
    // The chained assignment gives all five trade operations the same lambda.
    d.buy = d.sell = d.addShares = d.dividends = d.split = op;
    d.stockGroups = d.tradeSites = d.preferences = [] { return true; };
    d.realTimeQuotes = [] {};
    return d;
}

// Returns the position of the column with this id in the portfolio's column list, or -1 if there
// is none. Tests use the index directly as the grid column, and they assert it is not negative
// first.
int columnOf(const TPortfolio &portfolio, TStockColumn id)
{
    for (size_t i = 0; i < portfolio.columns().size(); ++i)
        if (portfolio.columns()[i].id == id)
            return int(i);
    return -1;
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.start()); }
    TfrmMain &w() { return *h.window; }
    QAction *act(const char *name) { return w().action(QString::fromLatin1(name)); }

    MainWindowHarness h;
};

} // namespace

// narrow is 5 wide (10 to 15) and wide is 1100 wide, more than the 1024 desktop, so both are
// refused. offLeft is 200 by 100; it is moved to x 0 and lifted so its bottom is 768, which gives
// {0, 668, 200, 768} with its size kept. A rectangle already inside is left as it is.
TEST(WindowBounds, UnusableRectanglesAreRefusedAndOthersMovedIntoTheDesktop)
{
    const QRect desktop(0, 0, 1024, 768);
    StoredRect narrow {10, 10, 15, 300};
    EXPECT_FALSE(checkWindowBounds(narrow, desktop));
    StoredRect wide {0, 0, 1100, 300};
    EXPECT_FALSE(checkWindowBounds(wide, desktop));
    StoredRect offLeft {-50, 700, 150, 800};
    ASSERT_TRUE(checkWindowBounds(offLeft, desktop));
    EXPECT_EQ(offLeft, (StoredRect {0, 668, 200, 768}));
    StoredRect inside {100, 100, 500, 400};
    ASSERT_TRUE(checkWindowBounds(inside, desktop));
    EXPECT_EQ(inside, (StoredRect {100, 100, 500, 400}));
}

TEST_F(MainWindow, ShowsTheDefaultPortfolioWithItsPanelsAndCaption)
{
    // The first run creates the default data file, so the caption names Stocks.shd.
    EXPECT_EQ(w().windowTitle(), "Stockharbour - Stocks.shd");
    EXPECT_EQ(w().portfolioSelector()->currentText(), "Main Portfolio");
    EXPECT_EQ(w().portfolioSelector()->toolTip(), "Current portfolio");
    EXPECT_EQ(w().indexPanel()->caption(), "Market Indexes");
    EXPECT_EQ(w().summaryPanel()->caption(), "Performance Summary");
    EXPECT_TRUE(w().indexPanel()->isVisible());
    EXPECT_TRUE(w().summaryPanel()->isVisible());
    EXPECT_EQ(w().summaryPanel()->cellText(5, 0), "Cash Reserve");
    // No positions: the header and one empty row.
    EXPECT_EQ(w().grid()->rowCount(), 2);
    EXPECT_EQ(w().grid()->currentRow(), -1);
    EXPECT_EQ(w().findChild<QLabel *>("lblPortfolio")->text(), " Portfolio:");
    EXPECT_EQ(w().button("btnWizard")->text(), "Wizard");
    EXPECT_TRUE(w().button("btnWizard")->font().bold());
    EXPECT_TRUE(w().button("btnTrade")->font().underline());
    EXPECT_EQ(w().button("btnFinance")->toolTip(), "Buy, Sell, ...");
}

TEST_F(MainWindow, ActionsCarryTheirCaptionsKeysAndTwoPartHints)
{
    struct Case {
        const char *name, *caption, *key, *tip, *status;
    };
    // Tooltip and status tip can differ, as for Manual update, so both are checked for each
    // action.
    const Case cases[] = {
        {"actFileOpen", "&Open...", "F3", "Load previously saved snapshot", "Load previously saved snapshot"},
        {"actFileSaveSnapshot", "&Save snapshot...", "Shift+F2", "Create snapshot of current data",
         "Create snapshot of current data"},
        {"actFileExit", "E&xit", "Alt+X", "Exit the program", "Exit the program"},
        {"actPortManualUpdate", "&Manual update", "F7", "Update all stock positions",
         "Manually update all stock positions in current portfolio"},
        {"actPortClone", "&Clone...", "Ctrl+C", "Clone curent portfolio", "Clone curent portfolio"},
        {"actStockSell", "&Sell...", "Alt+L", "Mark as sold", "Mark stock as sold"},
        {"actStockDelete", "&Delete", "Del", "Delete stock", "Delete stock"},
        {"actHelpHelp", "&Help", "F1", "Help", "Open Stockharbour Help"},
        {"actFreeRT", "&Real Time Quotes", "F11", "Get Real Time Stock Quote", "Get Real Time Stock Quote"},
    };
    for (const Case &c : cases) {
        QAction *a = act(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), c.caption) << c.name;
        EXPECT_EQ(a->shortcut().toString(), c.key) << c.name;
        EXPECT_EQ(a->toolTip(), c.tip) << c.name;
        EXPECT_EQ(a->statusTip(), c.status) << c.name;
    }
    // Menus, pop-ups and buttons share the same action objects.
    EXPECT_TRUE(w().menu("mnuStock")->actions().contains(act("actStockSell")));
    EXPECT_TRUE(w().menu("mnuStockPopup")->actions().contains(act("actStockSell")));
    EXPECT_TRUE(w().menu("mnuFinancePopup")->actions().contains(act("actStockSell")));
    EXPECT_EQ(w().button("btnManualUpdate")->defaultAction(), act("actPortManualUpdate"));
    QStringList titles;
    for (QAction *a : w().menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&View", "&Portfolio", "&Stock", "&Help"}));
}

TEST_F(MainWindow, EnabledStatesFollowTheSelectedRowAndReadOnlyMode)
{
    w().setDialogs(acceptingDialogs());
    TPortfolio *p = h.current();
    // WAT is never bought and BOT is bought. The table expects Buy only for WAT, and Sell, Add
    // Shares and Dividends only for BOT.
    h.addStock(p, "WAT", false);
    h.addStock(p, "BOT", true);
    w().refreshAll();

    struct Case {
        const char *row;
        bool readOnly;
        bool del, buy, sell, dividends, split, edit, addStock;
    };
    const Case cases[] = {
        {"WAT", false, true, true, false, false, true, true, true},
        {"BOT", false, true, false, true, true, true, true, true},
    };
    for (const Case &c : cases) {
        // The item is found by symbol, not by row, so the check does not depend on the grid's
        // order.
        TStockItem *item = nullptr;
        for (int i = 0; i < p->count(); ++i)
            if (p->stock(i)->Symbol == QLatin1String(c.row))
                item = p->stock(i);
        ASSERT_NE(item, nullptr);
        w().grid()->selectStock(item);
        w().updateActions();
        const std::string label = c.row;
        EXPECT_EQ(act("actStockDelete")->isEnabled(), c.del) << label;
        EXPECT_EQ(act("actStockBuy")->isEnabled(), c.buy) << label;
        EXPECT_EQ(act("actStockSell")->isEnabled(), c.sell) << label;
        // Add Shares is expected to follow the same state as Sell.
        EXPECT_EQ(act("actStockAddShares")->isEnabled(), c.sell) << label;
        EXPECT_EQ(act("actStockDividends")->isEnabled(), c.dividends) << label;
        EXPECT_EQ(act("actStockSplit")->isEnabled(), c.split) << label;
        EXPECT_EQ(act("actStockEdit")->isEnabled(), c.edit) << label;
        EXPECT_EQ(act("actStockNew")->isEnabled(), c.addStock) << label;
        EXPECT_TRUE(w().button("btnFinance")->isEnabled()) << label;
    }

    // No row: an empty portfolio.
    h.data->addPortfolio("Empty");
    w().refreshAll();
    w().selectPortfolio(h.data->portfolios.indexOfName("Empty"));
    w().updateActions();
    EXPECT_EQ(w().grid()->selectedStock(), nullptr);
    for (const char *name : {"actStockDelete", "actStockBuy", "actStockSell", "actStockEdit", "actStockSplit",
                             "actStockMove", "actStockCopy", "actFileExport"})
        EXPECT_FALSE(act(name)->isEnabled()) << name;
    EXPECT_FALSE(w().button("btnFinance")->isEnabled());
    EXPECT_TRUE(act("actStockNew")->isEnabled());
    EXPECT_TRUE(act("actPortDelete")->isEnabled());
}

TEST_F(MainWindow, WithoutTheirDialogsTheDialogActionsStayDisabled)
{
    h.addStock(h.current(), "WAT", false);
    w().refreshAll();
    w().updateActions();
    // After refreshAll the grid has already selected the only stock, which is what lets Delete and
    // Export be enabled.
    ASSERT_NE(w().grid()->selectedStock(), nullptr);
    for (const char *name : {"actStockNew", "actStockEdit", "actStockBuy", "actPortEdit", "actPortNew",
                             "actEditPreferences", "actStockMove"})
        EXPECT_FALSE(act(name)->isEnabled()) << name;
    EXPECT_TRUE(act("actStockDelete")->isEnabled());
    EXPECT_TRUE(act("actFileExport")->isEnabled());
}

TEST_F(MainWindow, DeletingTheSecondOfTwoPortfoliosSelectsTheFirst)
{
    h.data->addPortfolio("Zeta");
    w().refreshAll();
    w().selectPortfolio(1);
    ASSERT_EQ(w().portfolioSelector()->currentText(), "Zeta");
    w().updateActions();
    ASSERT_TRUE(act("actPortDelete")->isEnabled());
    {
        BoxAnswerer yes(QMessageBox::Yes);
        act("actPortDelete")->trigger();
        EXPECT_EQ(yes.seen(), QStringList {"Confirmation|Are you sure you want to delete this portfolio?"});
    }
    EXPECT_EQ(h.data->portfolios.count(), 1);
    EXPECT_EQ(w().portfolioSelector()->currentText(), "Main Portfolio");
    EXPECT_EQ(w().currentPortfolio(), h.data->portfolios.portfolio(0));
    w().updateActions();
    // With one portfolio left the action is disabled; calling the command directly still shows an
    // error and deletes nothing.
    EXPECT_FALSE(act("actPortDelete")->isEnabled());

    // The command itself refuses to delete the last one.
    BoxAnswerer ok(QMessageBox::Ok);
    w().portfolioDelete();
    EXPECT_EQ(ok.seen(), QStringList {"Error!|You must have at least one portfolio."});
    EXPECT_EQ(h.data->portfolios.count(), 1);
}

TEST_F(MainWindow, CloningTwiceNumbersTheCopiesAndCancelDiscards)
{
    StockDialogs dialogs = acceptingDialogs();
    bool accept = true;
    QStringList namesSeen;
    // Each clone is offered to the properties dialog as new, already named; answering false
    // discards it.
    dialogs.portfolioProperties = [&](TPortfolio &p, bool isNew) {
        EXPECT_TRUE(isNew);
        namesSeen << h.data->portfolios.name(h.data->portfolios.indexOf(&p));
        return accept;
    };
    w().setDialogs(dialogs);
    h.addStock(h.current(), "AAA", true);
    h.current()->CashReserve = Currency::fromValue(500);
    for (int i = 0; i < 2; ++i) {
        // A successful clone becomes the current portfolio, so Main Portfolio is selected again
        // before the second clone.
        w().selectPortfolio(h.data->portfolios.indexOfName("Main Portfolio"));
        act("actPortClone")->trigger();
    }
    EXPECT_EQ(namesSeen, QStringList({"Copy of Main Portfolio", "Copy of Main Portfolio (2)"}));
    ASSERT_EQ(h.data->portfolios.count(), 3);
    TPortfolio *copy = h.data->portfolios.portfolio(h.data->portfolios.indexOfName("Copy of Main Portfolio (2)"));
    EXPECT_EQ(w().currentPortfolio(), copy);
    EXPECT_EQ(copy->count(), 1);
    // The clone copies the stock but not the 500 cash reserve.
    EXPECT_EQ(copy->CashReserve, Currency());

    accept = false;
    // This clone is refused: the count, the current portfolio and the selector's three entries
    // stay as they were.
    act("actPortClone")->trigger();
    EXPECT_EQ(h.data->portfolios.count(), 3);
    EXPECT_EQ(w().currentPortfolio(), copy);
    EXPECT_EQ(w().portfolioSelector()->count(), 3);
}

TEST_F(MainWindow, HeaderClicksToggleTheDirectionAndKeepTheSelection)
{
    TPortfolio *p = h.current();
    for (const char *s : {"CCC", "AAA", "BBB"})
        h.addStock(p, s, false);
    w().refreshAll();
    TStockItem *bbb = p->stock(0);
    for (int i = 0; i < p->count(); ++i)
        if (p->stock(i)->Symbol == "BBB")
            bbb = p->stock(i);
    w().grid()->selectStock(bbb);
    const int symbolColumn = columnOf(*p, cidSymbol);
    ASSERT_GE(symbolColumn, 0);

    // Row 0 is the header row, so a click at its centre in the symbol column hits the header cell.
    auto clickHeader = [&] {
        const QRect cell = w().grid()->cellRect(symbolColumn, 0);
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(w().grid()->viewport(), Qt::LeftButton, {}, cell.center());
    };
    auto symbols = [&] {
        QStringList s;
        for (int i = 0; i < p->count(); ++i)
            s << p->stock(i)->Symbol;
        return s;
    };
    clickHeader();
    EXPECT_EQ(p->SortColumn, cidSymbol);
    EXPECT_TRUE(p->SortAscending);
    // With SortAscending set, the three symbols come out CCC, BBB, AAA. Each later click flips the
    // flag and the order.
    EXPECT_EQ(symbols(), QStringList({"CCC", "BBB", "AAA"}));
    EXPECT_EQ(w().grid()->selectedStock(), bbb);
    clickHeader();
    EXPECT_FALSE(p->SortAscending);
    EXPECT_EQ(symbols(), QStringList({"AAA", "BBB", "CCC"}));
    clickHeader();
    EXPECT_TRUE(p->SortAscending);
    EXPECT_EQ(symbols(), QStringList({"CCC", "BBB", "AAA"}));
    EXPECT_EQ(w().grid()->selectedStock(), bbb);
    // The selection follows the BBB item, not the row: it is at row 2, below the header and CCC.
    // Sorting also marks the data as modified.
    EXPECT_EQ(w().grid()->currentRow(), 2);
    EXPECT_TRUE(w().isModified());
}

TEST_F(MainWindow, NeitherKeysNorClicksReachTheTotalsRow)
{
    TPortfolio *p = h.current();
    h.addStock(p, "AAA", true);
    h.addStock(p, "BBB", true);
    w().refreshAll();
    TStockDrawGrid *grid = w().grid();
    ASSERT_TRUE(grid->hasTotalsRow());
    // With two stocks, row 0 is the header, rows 1 and 2 are the stocks and row 3 is Totals.
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->cellTextAt(columnOf(*p, cidSymbol), 3), "Totals");
    grid->setFocus();
    // End, Down and PageDown all stop at row 2, the last stock. A click on Totals and
    // setCurrentRow(3) are refused too.
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(grid->currentRow(), 2);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(grid->currentRow(), 2);
    const QRect totals = grid->cellRect(1, 3);
    ASSERT_TRUE(totals.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, totals.center());
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_FALSE(grid->setCurrentRow(3));
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(grid->currentRow(), 1);

    // Turning the totals setting off and refreshing removes one row.
    h.settings->config.DisplayTotals = false;
    w().refreshGrid();
    EXPECT_EQ(grid->rowCount(), 3);
}

TEST_F(MainWindow, DeletingAStockAsksAndKeepsAValidSelection)
{
    TPortfolio *p = h.current();
    h.addStock(p, "AAA", false);
    h.addStock(p, "BBB", false);
    w().refreshAll();
    // Row 2 is the second of the two stocks.
    w().grid()->setCurrentRow(2);
    {
        BoxAnswerer no(QMessageBox::No);
        act("actStockDelete")->trigger();
        EXPECT_EQ(no.seen(), QStringList {"Confirmation|Are you sure you want to delete this stock?"});
    }
    EXPECT_EQ(p->count(), 2);
    // With confirmation off, the delete runs without asking. The selection moves to row 1, which
    // still exists.
    h.settings->config.ConfirmDelStock = false;
    act("actStockDelete")->trigger();
    EXPECT_EQ(p->count(), 1);
    EXPECT_EQ(w().grid()->currentRow(), 1);
    EXPECT_EQ(w().grid()->rowCount(), 3);
}

TEST_F(MainWindow, ViewTogglesHideThePanelsAndAreSaved)
{
    act("actViewSnapshot")->trigger();
    EXPECT_FALSE(h.settings->config.DisplayIndexes);
    EXPECT_FALSE(w().indexPanel()->isVisible());
    act("actViewSummary")->trigger();
    EXPECT_FALSE(w().summaryPanel()->isVisible());
    EXPECT_FALSE(w().menu("mnuPanelsPopup")->actions().last()->isChecked());
    EXPECT_TRUE(w().isModified());
    // processIdle saves the pending change and clears the modified flag. A second store read from
    // the same environment shows both panel settings off.
    w().processIdle();
    EXPECT_FALSE(w().isModified());
    TSettingsStore reread(h.env);
    ASSERT_TRUE(reread.load());
    EXPECT_FALSE(reread.config.DisplayIndexes);
    EXPECT_FALSE(reread.config.DisplaySummary);
}

TEST_F(MainWindow, NarrowWindowPutsTheButtonsOnASecondRow)
{
    w().resize(1000, 600);
    // The layout changes in later events, so each state is waited for with a 2000 ms limit.
    QTest::qWait(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w().toolBarHasTwoRows(); }, 2000));
    w().resize(560, 500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w().toolBarHasTwoRows(); }, 2000));
    // On two rows the Manual Update button lies below the portfolio selector.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return w().button("btnManualUpdate")->y() > w().portfolioSelector()->y(); }, 2000));
}

TEST_F(MainWindow, FileCommandsWriteSaveAsSnapshotAndExport)
{
    TPortfolio *p = h.current();
    h.addStock(p, "AAA", true);
    w().refreshAll();
    const QString other = h.dir.filePath("elsewhere/Mine.shd");
    QDir().mkpath(QFileInfo(other).absolutePath());
    // Save As switches the file path, caption, settings file name and the first recent entry to
    // the new file.
    ASSERT_TRUE(w().saveAsFile(other));
    EXPECT_EQ(h.file->path(), other);
    EXPECT_EQ(w().windowTitle(), "Stockharbour - " + other);
    EXPECT_EQ(h.recent->entries().value(0), other);
    EXPECT_EQ(h.settings->DataFileName, other);

    const QString csv = h.dir.filePath("main.csv");
    ASSERT_TRUE(w().exportFile(csv));
    QFile exported(csv);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // The export is checked only for the quoted symbol.
    EXPECT_TRUE(exported.readAll().contains("\"AAA\""));

    const QString snapshot = h.dir.filePath("Mar-03-2000.shs");
    ASSERT_TRUE(w().saveSnapshotFile(snapshot));
    // An opened snapshot is read-only: the caption and tray tooltip say so, and editing commands
    // are disabled.
    ASSERT_TRUE(w().openFile(snapshot));
    EXPECT_TRUE(h.file->readOnlyMode());
    EXPECT_EQ(w().windowTitle(), "Stockharbour - " + snapshot + " (read-only)");
    w().updateActions();
    EXPECT_FALSE(act("actStockDelete")->isEnabled());
    EXPECT_EQ(w().trayIcon()->toolTip(), "Stockharbour (read-only)");

    // Back to the data file through the recent list.
    ASSERT_TRUE(w().openFile(other));
    EXPECT_FALSE(h.file->readOnlyMode());
    // Reopening the data file puts it before the snapshot at the head of the recent list, and a
    // recent-file item appears in the File menu.
    EXPECT_EQ(h.recent->entries().mid(0, 2), QStringList({other, snapshot}));
    EXPECT_NE(w().menu("mnuFile")->findChild<QAction *>("mnuRecent1"), nullptr);

    BoxAnswerer ok(QMessageBox::Ok);
    // A failed open shows a File Error box with the path and keeps the previous file and its data.
    EXPECT_FALSE(w().openFile(h.dir.filePath("missing.shd")));
    EXPECT_EQ(ok.seen().value(0), "File Error|Cannot open file\n" + h.dir.filePath("missing.shd"));
    EXPECT_EQ(h.file->path(), other);
    EXPECT_EQ(w().currentPortfolio()->count(), 1);
}

TEST_F(MainWindow, OffLineShowsInCaptionAndTrayAndStopsManualUpdates)
{
    // Offline is a toggle: a second trigger turns it off, and Manual Update is enabled again.
    act("actFileOffline")->trigger();
    w().updateActions();
    EXPECT_TRUE(w().isOffline());
    EXPECT_EQ(w().windowTitle(), "Stockharbour - Stocks.shd (off-line)");
    EXPECT_EQ(w().trayIcon()->toolTip(), "Stockharbour (off-line)");
    EXPECT_FALSE(act("actPortManualUpdate")->isEnabled());
    act("actFileOffline")->trigger();
    w().updateActions();
    EXPECT_TRUE(act("actPortManualUpdate")->isEnabled());
}

TEST_F(MainWindow, SecondCopyOnTheSameFileIsReadOnlyAndSaysSo)
{
    h.addStock(h.current(), "AAA", true);
    // processIdle writes the AAA stock to disk, so the second harness finds it.
    w().setModified();
    w().processIdle();

    MainWindowHarness second;
    // The second harness shares the first one's environment, and with it the same settings and
    // data file path; opening that file while the first holds it leaves it read-only.
    second.env = h.env;
    second.settings = std::make_unique<TSettingsStore>(second.env);
    ASSERT_TRUE(second.settings->load());
    second.data = std::make_unique<TStockData>();
    second.file = std::make_unique<TDataFile>(*second.data);
    second.file->setPath(h.file->path());
    ASSERT_TRUE(second.file->open());
    ASSERT_TRUE(second.file->readOnlyMode());
    {
        BoxAnswerer ok(QMessageBox::Ok);
        second.openWindow();
        // The notice is shown after the window opens, so the test waits up to 5000 ms for the box.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ok.seen().isEmpty(); }, 5000));
        EXPECT_EQ(ok.seen().value(0),
                  "Information|Data file is already in use by another instance of Stockharbour. "
                  "It has been opened read-only.");
    }
    EXPECT_EQ(second.window->windowTitle(), "Stockharbour - Stocks.shd (read-only)");
    EXPECT_EQ(second.window->currentPortfolio()->count(), 1);
    second.window->updateActions();
    EXPECT_FALSE(second.window->action("actPortClone")->isEnabled());
    EXPECT_FALSE(second.window->action("actPortManualUpdate")->isEnabled());

    // The first copy saves a change; the second offers to re-load it.
    h.addStock(h.current(), "BBB", true);
    w().setModified();
    w().processIdle();
    BoxAnswerer yes(QMessageBox::Yes);
    // The first window saves BBB. The second notices the changed file and asks; Yes reloads it,
    // and the wait of up to 10000 ms ends when two stocks are shown.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return second.window->currentPortfolio() && second.window->currentPortfolio()->count() == 2; }, 10000));
    EXPECT_EQ(yes.seen().value(0),
              "Confirmation|Data file has been changed by other program. Do you want to re-load it?");
    second.window.reset();
}

TEST_F(MainWindow, MinimizingHidesIntoTheTrayAndTheTrayBringsBothBack)
{
    // Without a system tray the minimize-to-tray path cannot be checked, so the test is skipped.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "no tray on this display";
    ASSERT_TRUE(w().trayIcon()->isVisible());
    act("actViewUpdatesLog")->trigger();
    ASSERT_TRUE(w().logWindow()->isVisible());
    w().showMinimized();
    // Minimizing hides the main window and the open log window together; activating the tray icon
    // brings both back, not minimized.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w().isVisible(); }, 5000));
    EXPECT_FALSE(w().logWindow()->isVisible());
    emit w().trayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w().isVisible() && !w().isMinimized(); }, 5000));
    EXPECT_TRUE(w().logWindow()->isVisible());
    QStringList tray;
    for (QAction *a : w().menu("mnuTrayPopup")->actions())
        if (!a->isSeparator())
            tray << a->text();
    EXPECT_EQ(tray, QStringList({"&Show main window", "A&lerts window", "&Off-line", "E&xit"}));
}

TEST_F(MainWindow, AboutShowsTheVersion)
{
    QString version;
    platform::testing::DialogResponder dialogs;
    // The handler gets the About window while it is shown, reads the version label and closes it,
    // so that the trigger call returns.
    dialogs.then([&](QWidget *about) {
        EXPECT_EQ(about->windowTitle(), "About Stockharbour");
        version = about->findChild<QLabel *>("lblVersion")->text();
        about->close();
    });
    act("actHelpAbout")->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(version.startsWith("Version ")) << version.toStdString();
    // The label must start with "Version " and not be the "Unknown" text.
    EXPECT_NE(version, "Version Unknown");
}

TEST_F(MainWindow, HelpOpensTheManualAtTheMainWindowTopic)
{
    w().updateActions();
    ASSERT_TRUE(act("actHelpHelp")->isEnabled());
    act("actHelpHelp")->trigger();
    ASSERT_EQ(h.openedUrls.size(), 1);
    EXPECT_TRUE(h.openedUrls[0].isLocalFile());
    // The manual is a local HTML file opened at the main-window fragment, and the page has to
    // contain an element with that id.
    EXPECT_TRUE(h.openedUrls[0].path().endsWith("stockharbour.html"));
    EXPECT_EQ(h.openedUrls[0].fragment(), "main-window");
    QFile page(h.openedUrls[0].toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("id=\"main-window\""));
}

TEST_F(MainWindow, TheProgramsDialogsOpenFromTheirActions)
{
    // installMainDialogs sets the real dialogs. With them every listed action is enabled and the
    // menu bar gains a Web Links menu.
    installMainDialogs(w());
    h.addStock(h.current(), "AAA", true);
    w().refreshAll();
    w().updateActions();
    for (const char *name : {"actPortNew", "actPortEdit", "actPortEditReserve", "actStockNew", "actStockEdit",
                             "actStockSell", "actStockWizard", "actEditPreferences", "actEditStockGroups",
                             "actEditTradeSitesList", "actStockMove", "actStockCopy", "actFreeRT"})
        EXPECT_TRUE(act(name)->isEnabled()) << name;
    QStringList titles;
    for (QAction *a : w().menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&View", "&Portfolio", "&Stock", "&Web Links", "&Help"}));

    // Each opens a real dialog; cancelling changes nothing.
    for (const char *name : {"actPortEditReserve", "actStockEdit", "actStockSell", "actPortEdit"}) {
        QString title;
        platform::testing::DialogResponder dialogs;
        dialogs.then([&](QWidget *dialog) {
            title = dialog->windowTitle();
            static_cast<QDialog *>(dialog)->reject();
        });
        act(name)->trigger();
        EXPECT_FALSE(title.isEmpty()) << name;
    }
    EXPECT_EQ(h.current()->count(), 1);
    EXPECT_EQ(h.current()->CashReserve, Currency());
}

// ---------------------------------------------------------- live quotes

namespace {
// Two quote lines. LIVE's price field is 12.5, which the grid shows as "12.5000". HOT's is 99,
// above the warning level of 50 set in the alert test.
const QByteArray kQuotes =
    "\"Live Inc\",\"LIVE\",12.5,12.4,\"3/7/2001\",\"4:00pm\",\"N/A - N/A\",\"N/A - N/A\",12.50,1000,12,12\n"
    "\"Hot Inc\",\"HOT\",99,98,\"3/7/2001\",\"4:00pm\",\"N/A - N/A\",\"N/A - N/A\",99.00,1000,90,90\n";
}

TEST(MainWindowQuotes, ScheduledUpdateFillsTheGridTheLogAndTheDataFile)
{
    QTemporaryDir fixtures;
    // The server process serves the fixture file, and the harness saves its address before start,
    // in place of the unreachable default.
    quotes_test::QuoteServerProcess server({"--fixture", quotes_test::writeFixture(fixtures, kQuotes)});
    ASSERT_TRUE(server.ok());
    MainWindowHarness h;
    ASSERT_TRUE(QuoteServerAddress::save(server.base(), h.env.registryRoot));
    ASSERT_TRUE(h.start(false));
    TPortfolio *p = h.data->portfolios.portfolio(0);
    h.addStock(p, "LIVE", true);
    h.settings->config.DisplayIndexes = false;
    // The window is rebuilt after the stock is added and the index panel turned off, so the new
    // window starts from that data and those settings.
    h.window.reset();
    h.openWindow();
    h.window->logWindow()->show();
    const int priceColumn = columnOf(*p, cidQuotePrice);
    ASSERT_GE(priceColumn, 0);
    // No update is triggered by hand: the test waits up to 15000 ms for the scheduled download to
    // fill the price cell of row 1.
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.window->grid()->cellTextAt(priceColumn, 1) == "12.5000"; }, 15000))
        << h.window->grid()->cellTextAt(priceColumn, 1).toStdString();
    EXPECT_EQ(h.window->downloadStatus(), DownloadStatus::Done);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return h.window->logWindow()->memo()->toPlainText().contains("Data retrieved successfully"); }, 5000))
        << h.window->logWindow()->memo()->toPlainText().toStdString();
    // After the download the summary caption gains a suffix in parentheses.
    EXPECT_TRUE(h.window->summaryPanel()->caption().startsWith("Performance Summary  ("));

    // The idle save puts the price into the data file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !h.window->isModified(); }, 5000));
    TStockData saved;
    TDataFile reader(saved);
    ASSERT_TRUE(reader.loadFile(h.file->path()));
    ASSERT_EQ(saved.portfolios.portfolio(0)->count(), 1);
    EXPECT_EQ(saved.portfolios.portfolio(0)->stock(0)->QuotePrice, Currency::fromValue(12.5));
}

TEST(MainWindowQuotes, AnAlertCrossingOpensTheAlertWindowAndFlashesTheTray)
{
    QTemporaryDir fixtures;
    quotes_test::QuoteServerProcess server({"--fixture", quotes_test::writeFixture(fixtures, kQuotes)});
    ASSERT_TRUE(server.ok());
    MainWindowHarness h;
    ASSERT_TRUE(QuoteServerAddress::save(server.base(), h.env.registryRoot));
    ASSERT_TRUE(h.start(false));
    // Sound is off and HOT warns above 50, so the 99 quote crosses the alert level.
    h.settings->config.AlarmPlaySound = false;
    h.settings->config.DisplayIndexes = false;
    TStockItem *hot = h.addStock(h.data->portfolios.portfolio(0), "HOT", true);
    hot->WarnAbove = Currency::fromValue(50);
    h.openWindow();
    const bool tray = QSystemTrayIcon::isSystemTrayAvailable();

    // The alert window runs modally: look at it from a timer inside its loop.
    // Activating it stops the flashing, maybe before the test sees it: the
    // start is what is counted.
    int rows = -1;
    bool flashing = false;
    bool done = false;
    QObject::connect(h.window->trayFlasher(), &TrayFlasher::started, [&] { flashing = true; });
    platform::testing::DialogResponder dialogs;
    // The handler runs only for a TfrmAlerts window. It records the row count, then selects the
    // first row and presses Go To, which closes the modal window.
    dialogs.then<TfrmAlerts>([&](TfrmAlerts *alerts) {
        done = true;
        rows = alerts->grid()->rowCount();
        alerts->grid()->selectRow(0);
        alerts->goToButton()->click();
    });
    // The test waits until the handler has run and no modal window is left, for at most 15000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done && QApplication::activeModalWidget() == nullptr; }, 15000));
    EXPECT_EQ(rows, 1);
    if (tray) {
        EXPECT_TRUE(flashing);
    }
    // Go To selects the alerting stock in the main grid.
    EXPECT_EQ(h.window->grid()->selectedStock(), hot);
}
