// The outline view over a 65,000-item outline: from the outline in memory
// to the filled view ready for input, expand all, one undoable command
// (snapshot included) and scrolling by pages. Runs on Qt's offscreen
// platform unless a display is named.
#include "big_outline.h"

#include "quillmere/app/quillmere_document.h"
#include "quillmere/model/outline.h"
#include "quillmere/pdb/pdb_reader.h"
#include "quillmere/pdb/pdb_writer.h"
#include "quillmere/view/quillmere_view.h"

#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <memory>

using namespace quillmere;

namespace {

QByteArray bigImage()
{
    static const QByteArray image = [] {
        bench::BigOutlineOptions options;
        options.notes = false;
        Outline o = bench::bigOutline(options);
        return PdbWriter::write(o).image;
    }();
    return image;
}

std::unique_ptr<CQuillmereDoc> loadedDoc()
{
    auto doc = std::make_unique<CQuillmereDoc>();
    PdbReader::read(bigImage(), doc->outline());
    return doc;
}

// The view made, shown and laid out: rows can be painted and hit.
std::unique_ptr<CQuillmereView> readyView(CQuillmereDoc *doc)
{
    auto view = std::make_unique<CQuillmereView>(doc);
    view->resize(900, 600);
    view->show();
    view->doItemsLayout();
    view->viewport()->repaint();
    return view;
}

void BM_OpenToView(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = loadedDoc();
        state.ResumeTiming();
        auto view = readyView(doc.get());
        benchmark::DoNotOptimize(view.get());
        state.PauseTiming();
        view.reset();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToView)->Unit(benchmark::kMillisecond);

void BM_ExpandAll(benchmark::State &state)
{
    auto doc = loadedDoc();
    auto view = readyView(doc.get());
    for (auto _ : state) {
        state.PauseTiming();
        view->collapseAllItems();
        view->doItemsLayout();
        state.ResumeTiming();
        view->expandAllItems();
        view->doItemsLayout();
        view->viewport()->repaint();
    }
}
BENCHMARK(BM_ExpandAll)->Unit(benchmark::kMillisecond);

void BM_ToggleActionCommand(benchmark::State &state)
{
    auto doc = loadedDoc();
    auto view = readyView(doc.get());
    CQMTreeItem *item = doc->outline().root()->child(0)->child(0);
    view->selectItems({item});
    for (auto _ : state) {
        view->toggleAction(); // records the step: one snapshot of the whole outline
        view->viewport()->repaint();
    }
}
BENCHMARK(BM_ToggleActionCommand)->Unit(benchmark::kMillisecond);

void BM_IndentCommand(benchmark::State &state)
{
    auto doc = loadedDoc();
    auto view = readyView(doc.get());
    for (auto _ : state) {
        CQMTreeItem *item = doc->outline().root()->child(0)->child(1);
        view->selectItems({item});
        view->indentSelected(); // structure changed: rows rebuilt
        view->doItemsLayout();
        view->viewport()->repaint();
        state.PauseTiming();
        view->outdentSelected();
        view->doItemsLayout();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IndentCommand)->Unit(benchmark::kMillisecond);

void BM_ScrollPage(benchmark::State &state)
{
    auto doc = loadedDoc();
    auto view = readyView(doc.get());
    QScrollBar *bar = view->verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = value + bar->pageStep() > bar->maximum() ? 0 : value + bar->pageStep();
        bar->setValue(value);
        view->viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMicrosecond);

} // namespace
