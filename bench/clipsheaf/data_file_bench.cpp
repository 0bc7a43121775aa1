// Load and save of a large group list (50 categories, 100,000 text items,
// 200 image items) and the rebuild of a 10,000-item current list.
#include "clipsheaf/model/clip_settings.h"
#include "clipsheaf/model/group_list_loader.h"
#include "clipsheaf/model/group_list_writer.h"
#include "clipsheaf/model/paste_list.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace clipsheaf;

namespace {
// Drops every load notice, so the load loops time only the reading.
class Quiet : public LoadFeedback {
public:
    void notify(const QString &, const QString &) override { }
};

QImage picture(int seed)
{
    QImage image(96, 72, QImage::Format_RGB32);
    // Each channel mixes the coordinates with seed and keeps the low 8 bits, so each image
    // differs; seed 0 at (1,1) gives (3,5,2).
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 3 + seed) & 0xFF, (y * 5 + seed) & 0xFF, (x + y + seed) & 0xFF));
    }
    return image;
}

// Deals items round-robin: text item i goes to category i % categories, so with 50 categories item
// 51 lands in category 1, and images follow the same way; categories must be above zero.
void fill(PasteList &list, int categories, int textItems, int images)
{
    for (int c = 0; c < categories; ++c)
        list.appendCategory(QStringLiteral("Category %1").arg(c));
    for (int i = 0; i < textItems; ++i) {
        TItemRec item;
        item.Text = QStringLiteral("Item %1: some copied text of an ordinary length, as from a mail or a page\r\n"
                                   "with a second line %2")
                        .arg(i)
                        .arg(i * 7919);
        item.Alias = textAlias(item.Text);
        item.RepeatCount = i % 3;
        list.appendItem(i % categories, std::move(item));
    }
    for (int i = 0; i < images; ++i)
        list.appendItem(i % categories, capturedImageItem(picture(i), QString()));
    list.setCurrentCategory(0);
}

// One data file with its bitmap files, made once.
struct BigFile {
    QTemporaryDir dir;
    QString path = dir.filePath("data.db");
    BigFile()
    {
        PasteList list;
        fill(list, 50, 100000, 200);
        GroupListWriter().save(list, path);
    }
};

BigFile &bigFile()
{
    // The function-local static makes the file once and shares it across every load and save
    // benchmark.
    static BigFile file;
    return file;
}

void loadOnce(benchmark::State &state, bool backup)
{
    BigFile &file = bigFile();
    Quiet quiet;
    // A fresh list per iteration keeps earlier items out, and passing the total count to
    // DoNotOptimize keeps the load from being optimised away.
    for (auto _ : state) {
        PasteList list;
        GroupListLoader(quiet, file.dir.path(), backup).load(list, file.path);
        benchmark::DoNotOptimize(list.totalItemCount());
    }
}

void BM_LoadWithBackup(benchmark::State &state)
{
    loadOnce(state, true);
}
void BM_LoadWithoutBackup(benchmark::State &state)
{
    loadOnce(state, false);
}

void BM_Save(benchmark::State &state)
{
    BigFile &file = bigFile();
    Quiet quiet;
    PasteList list;
    GroupListLoader(quiet, file.dir.path(), false).load(list, file.path);
    for (auto _ : state) {
        // Marked edited before each save, which overwrites the same data file the load benchmarks
        // read.
        list.markEdited();
        benchmark::DoNotOptimize(GroupListWriter().save(list, file.path).ok);
    }
}

void BM_CurrentListRebuild(benchmark::State &state)
{
    PasteList list;
    fill(list, 1, 10000, 0);
    for (auto _ : state) {
        list.rebuildCurrentList();
        benchmark::DoNotOptimize(list.currentList().data());
    }
}
// Writing every setting, as each restore of the configuration window does.
void BM_SettingsWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    ClipSettingsStore store(platform::RegistryStore(dir.filePath("registry")), "/usr/bin/clipsheaf",
                            dir.filePath("data"), dir.filePath("autostart"));
    ClipSettings settings;
    // The same list {50, 95, 35} goes to the read and to every write.
    store.read(settings, {50, 95, 35});
    for (auto _ : state)
        store.write(settings, {50, 95, 35});
}
} // namespace

BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMillisecond);
// A 2-second minimum gives these slow runs more iterations.
BENCHMARK(BM_LoadWithBackup)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadWithoutBackup)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CurrentListRebuild)->Unit(benchmark::kMicrosecond);
