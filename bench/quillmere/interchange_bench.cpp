// Export of a 65,000-item outline as text, HTML and a custom table, and
// import of its text export.
#include "quillmere/interchange/custom_export.h"
#include "quillmere/interchange/html_export.h"
#include "quillmere/interchange/text_export.h"
#include "quillmere/interchange/text_import.h"
#include "quillmere/model/handheld_date.h"
#include "quillmere/model/outline.h"

#include <benchmark/benchmark.h>

using namespace quillmere;

namespace {

constexpr int Items = 65000;

const Outline &bigOutline()
{
    static const Outline o = [] {
        Outline out;
        out.settings().setTreeName("Benchmark");
        out.settings().setProject(true);
        int made = 0;
        while (made < Items) {
            CQMTreeItem *top = out.root()->appendChild(std::make_unique<CQMTreeItem>());
            ++made;
            for (int i = 0; i < 12 && made < Items; ++i) {
                CQMTreeItem *mid = top->appendChild(std::make_unique<CQMTreeItem>());
                ++made;
                for (int j = 0; j < 4 && made < Items; ++j, ++made) {
                    CQMTreeItem *leaf = mid->appendChild(std::make_unique<CQMTreeItem>());
                    leaf->setAction(true);
                    leaf->setCompletion((made % 11) * 10);
                    if (made % 5 == 0) {
                        leaf->setStartDate(HandheldDate::pack(2026, 3, 1 + made % 28));
                        leaf->setDueDate(HandheldDate::pack(2026, 4, 1 + made % 28));
                    }
                }
            }
        }
        int n = 0;
        for (CQMTreeItem *item : out.preOrder()) {
            item->setTitle(QByteArray("Item number ") + QByteArray::number(++n) + " with a <title> & more");
            if (n % 3 == 0)
                item->setNote("A note that spans\ntwo lines and carries some words.\n", true);
        }
        out.rollUpAll();
        return out;
    }();
    return o;
}

void BM_ExportText(benchmark::State &state)
{
    const Outline &o = bigOutline();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextExport::build(o, ExportOptions()));
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

void BM_ExportHtml(benchmark::State &state)
{
    const Outline &o = bigOutline();
    for (auto _ : state)
        benchmark::DoNotOptimize(HtmlExport::build(o, ExportOptions()));
}
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond);

void BM_ExportCustom(benchmark::State &state)
{
    const Outline &o = bigOutline();
    CustomExport::Format format;
    format.fields = CustomExport::fieldNames();
    format.separator = QStringLiteral("Comma");
    format.delimiter = CustomExport::doubleQuoteEntry();
    for (auto _ : state)
        benchmark::DoNotOptimize(CustomExport::build(o, format));
}
BENCHMARK(BM_ExportCustom)->Unit(benchmark::kMillisecond);

void BM_ImportTextExport(benchmark::State &state)
{
    ExportOptions options;
    options.priorities = options.completion = options.dueDates = options.notes = false;
    const QByteArray text = TextExport::build(bigOutline(), options);
    for (auto _ : state) {
        Outline o;
        benchmark::DoNotOptimize(TextImport::importBytes(o, text, TextImport::Options()));
        state.PauseTiming();
        o.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportTextExport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
