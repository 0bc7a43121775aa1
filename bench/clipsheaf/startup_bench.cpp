// Start-up of the configuration window over a 100,000-item data file: to the
// tray icon (window made, data and settings read, tray shown) and on to the
// configuration window shown on the screen. Runs on an X display (Xvfb).
#include "config_bench_folder.h"

#include "clipsheaf/model/paste_list.h"
#include "clipsheaf/ui/frm_config.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace clipsheaf;

namespace {
// 100,000 items over 50 categories.
PasteList bigList()
{
    PasteList list;
    for (int c = 0; c < 50; ++c)
        list.appendCategory(QStringLiteral("Category %1").arg(c));
    for (int i = 0; i < 100000; ++i) {
        TItemRec item;
        item.Text = QStringLiteral("Item %1: some copied text of an ordinary length\r\nwith a second line").arg(i);
        item.Alias = textAlias(item.Text);
        list.appendItem(i % 50, std::move(item));
    }
    list.setCurrentCategory(0);
    return list;
}

const ConfigBenchFolder &setup()
{
    static const ConfigBenchFolder folder(bigList());
    return folder;
}

// Closing a window waits for its backup copy; that is not part of the start.
void BM_StartToTray(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<TfrmConfig>(setup().services());
        benchmark::DoNotOptimize(window->list().totalItemCount());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToTray)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartToShownWindow(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<TfrmConfig>(setup().services());
        window->restoreProgram();
        if (!QTest::qWaitForWindowExposed(window.get()))
            state.SkipWithError("the window was not shown");
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same start without the backup copy made after the load, to show what
// writing that copy costs.
void BM_StartToTrayWithoutBackup(benchmark::State &state)
{
    platform::RegistryStore store(setup().filePath("registry"));
    platform::RegistryKey key = store.createKey(QString::fromLatin1(ClipSettingsStore::kKey));
    key.writeInt("backup", 0);
    for (auto _ : state) {
        TfrmConfig window(setup().services());
        benchmark::DoNotOptimize(window.list().totalItemCount());
    }
    key.writeInt("backup", 1);
}
BENCHMARK(BM_StartToTrayWithoutBackup)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    setup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
