// Start of the real program to its first mapped main window on a data file
// of 100 portfolios x 100 positions, and the stock grid's refresh (sort and
// repaint) and scrolling with 10,000 positions. Run under an X server:
//   scripts/with-xvfb.sh build/bin/stockharbour_window_bench
#include "stockharbour/model/stock_data.h"
#include "stockharbour/storage/data_file_format.h"
#include "stockharbour/ui/stock_draw_grid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace stockharbour;

namespace {

void fillPortfolio(TPortfolio &portfolio, int positions, int seed)
{
    for (int i = 0; i < positions; ++i) {
        TStockItem *s = portfolio.addStock();
        // seed shifts the prices by portfolio, so the portfolios differ. For example, i = 0, seed
        // = 1 gives base 21.
        const double base = 10 + (i * 37 + seed * 11) % 200;
        s->StockName = QStringLiteral("Company number %1 Inc.").arg(i);
        s->Symbol = QStringLiteral("SYM%1").arg(i);
        s->Amount = 100 + i;
        s->BuyDate = 36000 + i;
        s->BuyPrice = Currency::fromValue(base);
        s->BuyFees = Currency::fromValue(9.95);
        s->QuoteAsk = Currency::fromValue(base * 1.21);
        s->QuoteBid = Currency::fromValue(base * 1.19);
        s->QuoteDateTime = 36800.5;
        s->QuotePrice = Currency::fromValue(base * 1.2);
        s->QuoteYesterday = Currency::fromValue(base * 1.18);
        s->QuoteOpen = Currency::fromValue(base * 1.17);
        s->QuoteVolume = 1000 * i;
        s->UpdateError = false;
    }
}

// A mapped top-level window whose name starts with `prefix` (searched two
// levels deep: a window manager puts frames in between).
bool hasMappedWindow(Display *display, Window window, const char *prefix, int depth)
{
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    // If the query fails, this window counts as not found and there is no list to free.
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        // Children that are not viewable are skipped and not searched further.
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        char *name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            // Only the first strlen(prefix) characters are compared, so a title such as
            // "Stockharbour - bench.shd" matches.
            found = std::strncmp(name, prefix, std::strlen(prefix)) == 0;
            XFree(name);
        }
        // From the root with depth 2, the search reaches children, grandchildren and
        // great-grandchildren, enough to pass a window manager's frame.
        if (!found && depth > 0)
            found = hasMappedWindow(display, children[i], prefix, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

void BM_StartToWindow(benchmark::State &state)
{
    // With nullptr, Xlib uses the DISPLAY environment variable. Without a display, the benchmark
    // is skipped.
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display");
        return;
    }
    QTemporaryDir dir;
    TStockData data;
    data.resetToDefault();
    // range(0) positions go into each of 100 portfolios, giving 0 or 10,000 positions in all.
    for (int p = 0; p < 100; ++p) {
        TPortfolio *portfolio =
            p == 0 ? data.portfolios.portfolio(0) : data.addPortfolio(QStringLiteral("Portfolio %1").arg(p));
        fillPortfolio(*portfolio, int(state.range(0)), p);
    }
    const QString path = dir.filePath(QStringLiteral("bench.shd"));
    QFile file(path);
    // The file is written once, before the loop. Every start opens the same file.
    file.open(QIODevice::WriteOnly);
    file.write(DataFileFormat::write(data));
    file.close();
    // A private HOME so the user's settings are untouched; off-line so no
    // download starts.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home/.config")));
    // The config directory must exist before the program starts under the new HOME.
    QDir().mkpath(dir.filePath(QStringLiteral("home/.config")));
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        // The program is started with the flag -ns and the data file path.
        program.start(QStringLiteral(STOCKHARBOUR_PROGRAM), {QStringLiteral("-ns"), path});
        bool shown = false;
        // The window is polled every 2 ms, for at most 20 s. The measured time can therefore
        // include up to one polling interval.
        while (!shown && clock.elapsed() < 20000) {
            shown = hasMappedWindow(display, DefaultRootWindow(display), "Stockharbour - ", 2);
            if (!shown)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The time is taken before shutdown, so terminating the program and waiting for it are not
        // counted.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        program.terminate();
        // The wait lasts up to 10 s, so one slow exit does not leave the next start overlapping
        // it.
        program.waitForFinished(10000);
        if (!shown) {
            // A start that never shows a window ends the run. Later starts would give no valid
            // times either.
            state.SkipWithError("no window");
            break;
        }
    }
    XCloseDisplay(display);
}
// UseManualTime reports the SetIterationTime values, from process start to window seen, not the
// loop's wall time.
BENCHMARK(BM_StartToWindow)->Arg(0)->Arg(100)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// portfolio is declared before grid, so it is built first and destroyed after the grid that holds
// a pointer to it.
struct GridFixture {
    GridFixture()
    {
        // 10,000 positions are sorted by quote price, so each refresh re-sorts on the prices that
        // change.
        fillPortfolio(portfolio, 10000, 1);
        portfolio.SortColumn = cidQuotePrice;
        grid.resize(1200, 700);
        grid.setPortfolio(&portfolio, nullptr);
        grid.show();
        // Painting only happens once the X server has mapped the window.
        QElapsedTimer wait;
        wait.start();
        // Events are processed in slices of up to 20 ms, for at most 5 s in all. After that, the
        // benchmarks run even if the window was never exposed.
        while (!(grid.windowHandle() && grid.windowHandle()->isExposed()) && wait.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    TPortfolio portfolio;
    TStockDrawGrid grid;
};

void BM_GridRefreshAfterUpdate(benchmark::State &state)
{
    GridFixture f;
    int round = 0;
    for (auto _ : state) {
        // A quote update changes every price, then the grid re-sorts and repaints.
        state.PauseTiming();
        ++round;
        for (int i = 0; i < f.portfolio.count(); ++i)
            f.portfolio.stock(i)->QuotePrice = Currency::fromValue(10 + (i * 7919 + round * 104729) % 5000 / 10.0);
        state.ResumeTiming();
        // Only sort, refresh and a synchronous repaint are timed. The price update above is
        // untimed.
        f.portfolio.sort();
        f.grid.refresh();
        f.grid.viewport()->repaint();
    }
}
BENCHMARK(BM_GridRefreshAfterUpdate)->Unit(benchmark::kMillisecond);

void BM_GridScrollPage(benchmark::State &state)
{
    GridFixture f;
    QScrollBar *bar = f.grid.verticalScrollBar();
    for (auto _ : state) {
        // The view moves one page per iteration and goes back to the top once the next page would
        // pass the maximum.
        bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        f.grid.viewport()->repaint();
    }
}
BENCHMARK(BM_GridScrollPage)->Unit(benchmark::kMillisecond);

} // namespace
