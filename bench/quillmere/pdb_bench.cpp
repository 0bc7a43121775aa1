// Load, save and undo-snapshot cost of an outline near the format's record
// limit: 65,000 items with titles and notes, three levels deep.
#include "big_outline.h"

#include "quillmere/model/outline.h"
#include "quillmere/pdb/pdb_reader.h"
#include "quillmere/pdb/pdb_writer.h"
#include "quillmere/pdb/undo_snapshots.h"

#include <benchmark/benchmark.h>

using namespace quillmere;

namespace {

using bench::bigOutline;
constexpr int Items = bench::BigOutlineItems;

QByteArray bigImage()
{
    Outline o = bigOutline();
    return PdbWriter::write(o).image;
}

void BM_LoadOutline(benchmark::State &state)
{
    const QByteArray image = bigImage();
    for (auto _ : state) {
        auto o = std::make_unique<Outline>();
        benchmark::DoNotOptimize(PdbReader::read(image, *o).ok);
        // Freeing the loaded outline is not part of loading.
        state.PauseTiming();
        o.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(image.size());
}
BENCHMARK(BM_LoadOutline)->Unit(benchmark::kMillisecond);

// Every item at the top level of a project tree: no step may grow with the
// number of siblings.
void BM_LoadFlatOutline(benchmark::State &state)
{
    Outline flat;
    flat.settings().setProject(true);
    for (int i = 0; i < Items; ++i) {
        CQMTreeItem *item = flat.root()->appendChild(std::make_unique<CQMTreeItem>());
        item->setTitle(QByteArray("Flat item ") + QByteArray::number(i));
        item->setAction(true);
    }
    const QByteArray image = PdbWriter::write(flat).image;
    for (auto _ : state) {
        auto o = std::make_unique<Outline>();
        benchmark::DoNotOptimize(PdbReader::read(image, *o).ok);
        state.PauseTiming();
        o.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFlatOutline)->Unit(benchmark::kMillisecond);

void BM_SaveOutline(benchmark::State &state)
{
    Outline o = bigOutline();
    for (auto _ : state)
        benchmark::DoNotOptimize(PdbWriter::write(o).image.size());
}
BENCHMARK(BM_SaveOutline)->Unit(benchmark::kMillisecond);

void BM_RecordUndoStep(benchmark::State &state)
{
    Outline o = bigOutline();
    UndoSnapshots undo;
    for (auto _ : state)
        benchmark::DoNotOptimize(undo.record(o, QStringLiteral("Change Title")));
}
BENCHMARK(BM_RecordUndoStep)->Unit(benchmark::kMillisecond);

void BM_UndoRestore(benchmark::State &state)
{
    Outline o = bigOutline();
    UndoSnapshots undo;
    undo.record(o, QStringLiteral("Change Title"));
    undo.undo(o); // takes the after image once
    for (auto _ : state)
        benchmark::DoNotOptimize(undo.undo(o));
}
BENCHMARK(BM_UndoRestore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
